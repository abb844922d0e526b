// The Windows program: the clock window and its tray icon, one instance a session.
#include <windows.h>

#include "platform/windows/instance.h"
#include "platform/windows/toolkit.h"

#include "platform/windows/system_names.h"

#include "core/settings.h"
#include "forms/form1.h"
#include "platform/clock.h"
#include "platform/settings_store.h"
#include "platform/toolkit.h"
#include "platform/window.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // One instance a session: a second start brings up the first one's clock window.
    if (!ClaimInstance()) {
        WakeFirstInstance();
        return 0;
    }

    const auto settings = OpenSettingsStore(Nastaveni::kAppPath, Nastaveni::kSection);
    const SystemClock clock;
    Form1 form(ui::SystemToolkit(), *settings, clock);
    // "Konec": the icon is gone by now; nothing else is to run.
    form.EndProcess = [] { ExitProcess(0); };
    // The end of the session, or a request to close the program: the icon goes, then the
    // program ends.
    form.window->Unload = [&form] {
        form.Form_Unload();
        PostQuitMessage(0);
    };
    // A later start with fewer rights (the first was started raised) may still ask.
    ChangeWindowMessageFilterEx(reinterpret_cast<HWND>(api::WindowHandle(*form.window)),
                                RegisterWindowMessageW(kAnotherStartMessage), MSGFLT_ALLOW, nullptr);
    OnRegisteredMessage(kAnotherStartMessage, [&form](WPARAM, LPARAM) {
        NoteUserAct(); // starting the program again is the user's own act
        form.ShowClockWindow();
    });
    // Starting the program is the user's own act: the window it shows takes the focus.
    NoteUserAct();
    form.Form_Load();
    return RunMessageLoop();
}
