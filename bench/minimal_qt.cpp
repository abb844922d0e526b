// The yardstick for the running program: a bare Qt window, shown or not, empty or with a
// line of text (MINIMAL_TEXT), as any window a user reads has.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(423, 158);
    if (!qgetenv("MINIMAL_TEXT").isEmpty())
        (new QLabel(QStringLiteral("12:00:30"), &window))->setGeometry(10, 10, 200, 30);
    if (qgetenv("MINIMAL_HIDDEN").isEmpty())
        window.show();
    return QApplication::exec();
}
