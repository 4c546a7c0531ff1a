// quorvane-improbe: a box that takes an input method's composition, as a word
// box of any program does, titled "improbe". Each change of its text is
// printed as a line "text TEXT". The desktop tests type into it to know
// that the input method composes on their display before they type into
// the game's boxes with it on.
#include <QApplication>
#include <QLineEdit>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLineEdit box;
    box.setWindowTitle("improbe");
    box.resize(320, 40);
    QObject::connect(&box, &QLineEdit::textChanged, [](const QString& text) {
        std::printf("text %s\n", text.toUtf8().constData());
        std::fflush(stdout);
    });
    box.show();
    box.activateWindow();
    return app.exec();
}
