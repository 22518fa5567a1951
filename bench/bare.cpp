// The yardstick: the question window as plain Qt Widgets would build it, with
// its size, its label and its two buttons, and nothing else (no layer, no
// options window, no timer). With --timer it also copies the label into the
// title at every tick of a 64 Hz clock (every 15.625 ms, on the same fixed
// instants as the program's title timer), the least a plain Qt program pays
// for the title timer. With --minimize-button its frame offers a minimise,
// for a desktop that minimises no window without one (mutter). With --second
// it also shows a second window of the options window's size and title, owned
// by the first, as a plain program's non-modal window.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

// A single shot to each instant of the clock's tick, as the program's timer
// delivers short intervals.
class ClockTick : public QObject
{
public:
    explicit ClockTick(std::function<void()> onTick) : onTick_(std::move(onTick)) { schedule(); }

protected:
    void timerEvent(QTimerEvent *) override
    {
        killTimer(timerId_);
        schedule();
        onTick_();
    }

private:
    void schedule()
    {
        using namespace std::chrono;
        constexpr microseconds tick{15625};
        const auto now = duration_cast<microseconds>(steady_clock::now().time_since_epoch());
        next_ = std::max<std::int64_t>(now / tick + 1, next_ + 1);
        timerId_ = startTimer(ceil<milliseconds>(next_ * tick - now), Qt::PreciseTimer);
    }

    std::function<void()> onTick_;
    std::int64_t next_ = 0;
    int timerId_ = 0;
};

QFont comicFont(int pixelSize)
{
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (app.arguments().contains(QStringLiteral("--minimize-button")))
        flags |= Qt::WindowMinimizeButtonHint;
    window.setWindowFlags(flags);
    window.move(326, 237);
    window.setFixedSize(833, 608);

    QLabel label(QStringLiteral("Učím se dobře?"), &window);
    label.setFont(comicFont(113));
    label.move(8, 8);
    label.adjustSize();

    QPushButton ano(QStringLiteral("Ano"), &window);
    ano.setFont(comicFont(40));
    ano.setGeometry(80, 432, 161, 81);

    QPushButton ne(QStringLiteral("Ne"), &window);
    ne.setFont(comicFont(40));
    ne.setGeometry(568, 432, 161, 81);

    std::unique_ptr<ClockTick> timer;
    if (app.arguments().contains(QStringLiteral("--timer"))) {
        timer = std::make_unique<ClockTick>([&] {
            if (window.windowTitle() != label.text())
                window.setWindowTitle(label.text());
        });
    }

    window.show();

    QWidget second(&window, Qt::Window);
    if (app.arguments().contains(QStringLiteral("--second"))) {
        second.setWindowTitle(QStringLiteral("Možnosti programu Kvirdla 1.0"));
        second.move(533, 412);
        second.setFixedSize(249, 257);
        second.show();
    }
    return app.exec();
}
