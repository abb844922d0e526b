#include "app/settings.h"
#include "assets/assets.h"
#include "clock/form1.h"
#include "platform/clock.h"
#include "platform/settings_store.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dnivo"));
    QApplication::setWindowIcon(AppIcon());
    // The program lives in the tray: a hidden clock window is no reason to end.
    QApplication::setQuitOnLastWindowClosed(false);

    const auto settings = OpenSettingsStore(Nastaveni::kAppPath, Nastaveni::kSection);
    const SystemClock clock;
    Form1 form(*settings, clock);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &form, &Form1::Form_Unload);
    form.Form_Load();
    return QApplication::exec();
}
