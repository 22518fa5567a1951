// The yardstick: the question window as plain Qt Widgets would build it, with
// its size, its label and its two buttons, and nothing else (no layer, no
// options window, no timer). With --timer it also copies the label into the
// title every 10 ms, the least a plain Qt program pays for the title timer.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace {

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
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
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

    QTimer timer;
    if (app.arguments().contains(QStringLiteral("--timer"))) {
        QObject::connect(&timer, &QTimer::timeout, &window, [&] {
            if (window.windowTitle() != label.text())
                window.setWindowTitle(label.text());
        });
        timer.start(10);
    }

    window.show();
    return app.exec();
}
