// A plain Qt program, for the desktop tests to start beside the game the way
// the game is started: one window, titled "plain window", shown as any
// program shows its first window, with nothing asked of the window manager.
// With --band it stands for the game's figures and bar as a plain Qt
// program would make them, to measure a desktop against: a frameless band
// kept on top ("plain band", 120 pixels tall across the screen, 200 above
// its foot), which takes clicks only on a square at its left (its mask),
// and below it a line box ("plain bar") that prints each text typed into
// it; --override-redirect makes the band past the window manager.
//   quorvane-plainwindow [--band [--override-redirect]]
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <cstdio>

namespace {

int Band(QApplication& app, bool overrideRedirect) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget band;
    band.setWindowTitle("plain band");
    Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool;
    if (overrideRedirect) flags |= Qt::BypassWindowManagerHint;
    band.setWindowFlags(flags);
    band.setAttribute(Qt::WA_ShowWithoutActivating);
    band.setStyleSheet("background: #c04040");
    band.setGeometry(screen.x(), screen.bottom() - 200, screen.width(), 120);
    band.setMask(QRegion(0, 0, 80, 120));
    QLineEdit bar;
    bar.setWindowTitle("plain bar");
    bar.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    bar.setGeometry(screen.x(), screen.bottom() - 60, screen.width(), 40);
    QObject::connect(&bar, &QLineEdit::textChanged, [](const QString& text) {
        std::printf("typed %s\n", qPrintable(text));
        std::fflush(stdout);
    });
    band.show();
    bar.show();
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains("--band")) return Band(app, args.contains("--override-redirect"));
    QPushButton window("plain window");
    window.setWindowTitle("plain window");
    window.resize(300, 200);
    window.show();
    return app.exec();
}
