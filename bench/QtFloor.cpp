// The floor a Qt Widgets program stands on, with the kinds of widgets the
// game shows in play: a frameless label window with a line of Japanese, a
// window with a list of a few columns and a line edit, shown until the given
// number of milliseconds has passed. The desktop measurement runs it beside
// the game to compare memory and start-up.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QString::fromUtf8("いらっしゃいませ、武器屋へようこそ。"), nullptr, Qt::Window | Qt::FramelessWindowHint);
    label.move(100, 100);
    label.show();

    // A list window as the game's: rows of names, counts and prices, and a
    // box for a number beneath.
    QWidget list(nullptr, Qt::Window | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(&list);
    auto* rows = new QTreeWidget(&list);
    rows->setRootIsDecorated(false);
    rows->setUniformRowHeights(true);
    rows->setAllColumnsShowFocus(true);
    rows->setHeaderLabels({QString::fromUtf8("名前"), QString::fromUtf8("数"), QString::fromUtf8("値段")});
    const char* names[] = {"わらじ", "野球帽", "木の盾", "干し肉", "薬草"};
    for (int i = 0; i < 5; ++i)
        new QTreeWidgetItem(rows, {QString::fromUtf8(names[i]), QString::number(i + 1), QString::number(20 * (i + 1))});
    rows->setCurrentItem(rows->topLevelItem(0));
    auto* number = new QLineEdit(QStringLiteral("1"), &list);
    layout->addWidget(rows);
    layout->addWidget(number);
    list.setGeometry(100, 200, 360, 240);
    list.show();
    number->setFocus();

    const int ms = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    QTimer::singleShot(ms, &app, &QApplication::quit);
    return QApplication::exec();
}
