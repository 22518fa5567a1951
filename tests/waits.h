#pragma once

// Waits on what a test observes where QTRY_* does not fit: a state that must
// hold for a while (what must not change), and painting that must come to
// rest before a test counts repaints.

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTest>

namespace waits {

// Whether `holds` is true at every turn of the event loop for `ms`.
template <class Predicate> bool holdsFor(int ms, Predicate holds)
{
    const QDeadlineTimer deadline(ms);
    do {
        if (!holds())
            return false;
        QTest::qWait(5);
    } while (!deadline.hasExpired());
    return holds();
}

// Waits until `target` goes `ms` without an event of `type`; false if it
// never comes to rest within `timeout`.
inline bool quietFor(QObject *target, QEvent::Type type, int ms = 20, int timeout = 5000)
{
    struct Watch : QObject
    {
        QEvent::Type type;
        QElapsedTimer since;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == type)
                since.restart();
            return false;
        }
    } watch;
    watch.type = type;
    watch.since.start();
    target->installEventFilter(&watch);
    const QDeadlineTimer deadline(timeout);
    while (watch.since.elapsed() < ms) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

} // namespace waits
