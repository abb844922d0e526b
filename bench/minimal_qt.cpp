// The yardstick for the running program: an empty Qt window, shown or not.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(423, 158);
    if (qgetenv("MINIMAL_HIDDEN").isEmpty())
        window.show();
    return QApplication::exec();
}
