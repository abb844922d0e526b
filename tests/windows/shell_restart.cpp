// Does to the program's tray icon what a restart of Windows' shell (Explorer) does: the icon
// is gone from the new task bar, and every top-level window gets the registered message
// "TaskbarCreated". Exit status 0 when both were done.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>

int wmain()
{
    HWND clock = FindWindowW(L"Dnivo.ToolWindow", L"Dnivo");
    if (!clock) {
        std::fputs("shell_restart: no clock window\n", stderr);
        return 1;
    }
    // The shell knows an icon by its window and identifier, whoever asks.
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = clock;
    icon.uID = 1;
    if (!Shell_NotifyIconW(NIM_DELETE, &icon)) {
        std::fputs("shell_restart: the icon was not there\n", stderr);
        return 1;
    }
    return PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0) ? 0 : 1;
}
