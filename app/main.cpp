#include "app/qt_texts.h"
#include "app/settings.h"
#include "assets/assets.h"
#include "clock/form1.h"
#include "platform/clock.h"
#include "platform/session.h"
#include "platform/settings_store.h"
#include "platform/tray_menu.h"
#include "platform/window.h"
#include "tray/tray_menu.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ChooseWindowSystem();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dnivo"));
    LoadQtCzechTexts();
    QApplication::setWindowIcon(AppIcon());
    // The program lives in the tray: a hidden clock window is no reason to end.
    QApplication::setQuitOnLastWindowClosed(false);

    // One instance a session: a second start brings up the first one's clock window.
    SingleInstance instance;
    if (!instance.claim())
        return 0;

    const auto settings = OpenSettingsStore(Nastaveni::kAppPath, Nastaveni::kSection);
    const SystemClock clock;
    Form1 form(*settings, clock);
    // The end of the session and a request to end unload the clock window: the icon goes.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &form, &Form1::Form_Unload);
    OnTerminationRequest(&form, [&form] {
        form.Form_Unload();
        QCoreApplication::quit();
    });
    QObject::connect(&instance, &SingleInstance::anotherStart, &form, [&form] {
        NoteUserAct(); // starting the program is the user's own act
        form.ShowClockWindow();
    });
    // Tray hosts that draw the menu themselves show the tray's own menu, as the tray opens it.
    ShareTrayMenu([&form]() -> QMenu* {
        TrayMenu* menu = form.sysmnu();
        if (!menu->isVisible())
            menu->prepareForTray();
        return menu;
    });
    form.Form_Load();
    return QApplication::exec();
}
