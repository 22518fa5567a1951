#include "extctrls.h"

#include "dispatch.h"
#include <vcl/description/sysutils.h>
#include <vcl/platform/desktopfacts.h>

#include <algorithm>
#include <QAbstractEventDispatcher>
#include <QPainter>
#include <QTimerEvent>
#include <utility>

// ------------------------------------------------------------ TRadioGroup

TRadioGroup::TRadioGroup(QWidget *parent) : QGroupBox(parent), TControl(this)
{
    setFocusPolicy(Qt::NoFocus);
}

void TRadioGroup::paintEvent(QPaintEvent *)
{
    constexpr int captionLeft = 8;
    constexpr int gap = 2;
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QString caption = title();
    const int captionWidth =
        caption.isEmpty() ? 0 : metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, caption).width();
    const int top = metrics.height() / 2;
    const int right = width() - 1;
    const int bottom = height() - 1;
    // An etched line: shadow, then highlight one pixel to the right and below.
    auto frame = [&](int offset, const QColor &color) {
        painter.setPen(color);
        const int l = offset, t = top + offset, r = right - 1 + offset, b = bottom - 1 + offset;
        if (captionWidth > 0) {
            painter.drawLine(l, t, captionLeft - gap, t);
            painter.drawLine(captionLeft + captionWidth + gap, t, r, t);
        } else
            painter.drawLine(l, t, r, t);
        painter.drawLine(l, t, l, b);
        painter.drawLine(l, b, r, b);
        painter.drawLine(r, t, r, b);
    };
    frame(0, palette().color(QPalette::Dark));
    frame(1, palette().color(QPalette::Light));
    if (captionWidth > 0) {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(QRect(captionLeft, 0, captionWidth, metrics.height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic, caption);
    }
}

// ----------------------------------------------------------------- TTimer

TTimer::TTimer(QObject *owner) : QObject(owner) {}

std::chrono::microseconds TTimer::effectivePeriod() const
{
    if (!enabled_ || interval_ <= 0)
        return {};
    return std::max<std::chrono::microseconds>(std::chrono::milliseconds(interval_), Tick);
}

bool TTimer::onClockTicks() const
{
    return effectivePeriod() == Tick;
}

void TTimer::SetInterval(int interval)
{
    if (interval == interval_)
        return;
    interval_ = interval;
    restart();
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    restart();
}

void TTimer::restart()
{
    if (loading_)
        return;
    if (timerId_)
        killTimer(std::exchange(timerId_, 0));
    const std::chrono::microseconds period = effectivePeriod();
    if (period.count() == 0 || !OnTimer)
        return;
    if (!vcl::desktopFacts().takeTimer())
        throw EOutOfResources(QStringLiteral("Not enough timers available"));
    nextTick_ = 0;
    if (onClockTicks())
        timerId_ = startTimer(untilNextTick(), Qt::PreciseTimer);
    else
        timerId_ = startTimer(std::chrono::duration_cast<std::chrono::milliseconds>(period));
    if (timerId_ == 0)
        throw EOutOfResources(QStringLiteral("Not enough timers available"));
}

// The single shot for the next tick keeps its timer: the shot that has just
// fired is moved on the event loop, not stopped and started as a new timer
// (which would give back its number and take another), 64 times a second.
void TTimer::rearmTick()
{
    QAbstractEventDispatcher *loop = QAbstractEventDispatcher::instance(thread());
    loop->unregisterTimer(timerId_);
    loop->registerTimer(timerId_, untilNextTick().count(), Qt::PreciseTimer, this);
}

// Qt's timers count from when they start and a repeating one drifts; ticks
// of the clock fall on fixed instants, so each tick is a single shot to the
// next of them, never early (a precise timer), never twice for one instant,
// and a tick missed under load is not made up for.
std::chrono::milliseconds TTimer::untilNextTick()
{
    using namespace std::chrono;
    const auto now = duration_cast<microseconds>(steady_clock::now().time_since_epoch());
    nextTick_ = std::max<std::int64_t>(now / Tick + 1, nextTick_ + 1);
    return ceil<milliseconds>(nextTick_ * Tick - now);
}

void TTimer::loaded()
{
    loading_ = false;
    restart();
}

void TTimer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timerId_)
        return;
    if (onClockTicks())
        rearmTick();
    vcl::dispatch(OnTimer, this);
}
