#include "core/settings.h"
#include "assets/assets.h"
#include "forms/form1.h"
#include "platform/clock.h"
#include "platform/linux/qt_texts.h"
#include "platform/linux/session.h"
#include "platform/linux/toolkit.h"
#include "platform/linux/tray_menu.h"
#include "platform/linux/window.h"
#include "platform/settings_store.h"
#include "forms/tray_menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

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
    Form1 form(ui::SystemToolkit(), *settings, clock);
    form.EndProcess = [] { EndProcessNow(); };
    QWidget* const window = WidgetOf(*form.window);
    // The end of the session and a request to end unload the clock window: the icon goes.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, window, [&form] { form.Form_Unload(); });
    OnTerminationRequest(window, [&form] {
        form.Form_Unload();
        QCoreApplication::quit();
    });
    QObject::connect(&instance, &SingleInstance::anotherStart, window, [&form] {
        NoteUserAct(); // starting the program is the user's own act
        form.ShowClockWindow();
    });
    // Tray hosts that draw the menu themselves show the tray's own menu, as the tray opens it.
    ShareTrayMenu([&form]() -> QMenu* {
        TrayMenu& tray = form.sysmnu();
        QMenu* menu = MenuWidget(*tray.menu);
        if (!menu->isVisible()) {
            tray.prepareForTray();
            menu->setDefaultAction(ActionOf(tray.mnuShow));
        }
        return menu;
    });
    // Starting the program is the user's own act: the window it shows takes the focus.
    NoteUserAct();
    form.Form_Load();
    return QApplication::exec();
}
