#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <QFlags>
#include <QObject>
#include <QString>
#include <QStringList>
#include <stdexcept>

using TObject = QObject;

enum TShiftStateFlag { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = QFlags<TShiftStateFlag>;

enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TNotifyEvent = std::function<void(TObject *Sender)>;
using TMouseMoveEvent = std::function<void(TObject *Sender, TShiftState Shift, int X, int Y)>;
using TCloseQueryEvent = std::function<void(TObject *Sender, bool &CanClose)>;
using TCloseEvent = std::function<void(TObject *Sender, TCloseAction &Action)>;

class TComponent;

namespace vcl {

// One value of a form description.
struct DfmValue
{
    enum class Kind { Integer, String, Identifier, Set };
    Kind kind = Kind::Integer;
    qint64 number = 0;
    QString text;
    QStringList items;

    int toInt() const;
    QString toString() const;
    bool toBool() const;
    QString toIdent() const;
};

// Thrown while a property takes its value; the reader adds form and line.
class ValueError : public std::runtime_error
{
public:
    explicit ValueError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// An identifier a description may write and the value it stands for.
template <class T> struct Named
{
    const char *ident;
    T value;
};

// The value of an enumeration written as one of `names`; `what` names the
// kind in the error ("unknown border style").
template <class T, std::size_t N> T enumValue(const DfmValue &value, const Named<T> (&names)[N], const char *what)
{
    const QString ident = value.toIdent();
    for (const Named<T> &name : names) {
        if (ident == QLatin1String(name.ident))
            return name.value;
    }
    throw ValueError(QStringLiteral("unknown %1").arg(QLatin1String(what)));
}

// The bits of a set written with items out of `names`.
template <std::size_t N> int setValue(const DfmValue &value, const Named<int> (&names)[N], const char *what)
{
    if (value.kind != DfmValue::Kind::Set)
        throw ValueError(QStringLiteral("a set is expected"));
    int bits = 0;
    for (const QString &item : value.items) {
        DfmValue one;
        one.kind = DfmValue::Kind::Identifier;
        one.text = item;
        bits |= enumValue(one, names, what);
    }
    return bits;
}

// Reports an exception raised inside a handler the way the desktop does,
// and lets the event loop go on: the application sets how (its error box);
// until it does, the exception is dropped.
void handleException() noexcept;
// The application's report of the exception being handled.
using ExceptionHandler = void (*)();
void setExceptionHandler(ExceptionHandler handler);

// Calls a handler, if one is bound, so that no exception escapes into the
// event loop.
template <class Handler, class... Args> void dispatch(const Handler &handler, Args &&...args)
{
    if (!handler)
        return;
    try {
        handler(std::forward<Args>(args)...);
    } catch (...) {
        handleException();
    }
}

// Takes a bound handler if it has the event's signature.
template <class Event> void bindHandler(Event &event, const std::any &handler)
{
    const Event *typed = std::any_cast<Event>(&handler);
    if (!typed)
        throw ValueError(QStringLiteral("handler has the wrong parameters for this event"));
    event = *typed;
}

} // namespace vcl

// Anything a form description can create: it takes the properties and
// events its class's table names (vcl::tableOf, built from the class's
// declarations).
class TComponent
{
public:
    // The root of every component's table, which holds nothing.
    using VclSelf = TComponent;
    using VclBase = void;

    virtual ~TComponent() = default;

    virtual QObject *object() { return nullptr; }
    // Called once every property of the description has been set.
    virtual void loaded() {}
};
