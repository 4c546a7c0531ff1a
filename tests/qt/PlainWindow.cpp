// A plain Qt program, for the desktop tests to start beside the game the way
// the game is started: one window, titled "plain window", shown as any
// program shows its first window, with nothing asked of the window manager.
//   quorvane-plainwindow
#include <QApplication>
#include <QPushButton>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QPushButton window("plain window");
    window.setWindowTitle("plain window");
    window.resize(300, 200);
    window.show();
    return app.exec();
}
