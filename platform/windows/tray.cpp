// The notification-area icon over Shell_NotifyIconW, and the day icons from the program's
// resources.
#include <windows.h>

#include <shellapi.h>

#include "platform/windows/toolkit.h"

#include "platform/windows/system_names.h"

#include "platform/tray.h"

#include <optional>
#include <string>

namespace {

void LogFailure(const wchar_t* what)
{
    OutputDebugStringW(
        (L"dnivo.tray: " + std::wstring(what) + L": error " + std::to_wstring(GetLastError()) + L"\n").c_str());
}

// The icon as last added or changed: added again when the task bar is made anew (Explorer
// restarted, or started after the program at log-on).
std::optional<NOTIFYICONDATAW>& Shown()
{
    static std::optional<NOTIFYICONDATAW> shown;
    return shown;
}

void AddAgainWhenTheTaskBarComes()
{
    static bool watching = false;
    if (watching)
        return;
    watching = true;
    OnRegisteredMessage(L"TaskbarCreated", [](WPARAM, LPARAM) {
        if (!Shown())
            return;
        OutputDebugStringW(L"dnivo.tray: the task bar was made anew; adding the icon again\n");
        if (!::Shell_NotifyIconW(api::NIM_ADD, &*Shown()))
            LogFailure(L"cannot add the icon again");
    });
}

} // namespace

namespace api {

bool Shell_NotifyIcon(std::uint32_t dwMessage, NOTIFYICONDATA* lpData)
{
    if (!lpData)
        return false;
    // The shell's own record, whatever size the program's says.
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = reinterpret_cast<::HWND>(lpData->hWnd);
    data.uID = lpData->uID;
    data.uFlags = lpData->uFlags & (NIF_MESSAGE | NIF_ICON | NIF_TIP);
    data.uCallbackMessage = lpData->uCallbackMessage;
    data.hIcon = reinterpret_cast<::HICON>(lpData->hIcon);
    // The tip ends at its NUL; the rest of the record's tip is never shown.
    for (std::size_t i = 0; i + 1 < std::size(data.szTip) && i < std::size(lpData->szTip) && lpData->szTip[i]; ++i)
        data.szTip[i] = wchar_t(lpData->szTip[i]);

    AddAgainWhenTheTaskBarComes();
    if (dwMessage == NIM_ADD && data.hWnd) {
        // A program started with raised rights gets the message from the user's Explorer too.
        ChangeWindowMessageFilterEx(data.hWnd, RegisterWindowMessageW(L"TaskbarCreated"), MSGFLT_ALLOW, nullptr);
    }
    const bool done = ::Shell_NotifyIconW(dwMessage, &data);
    if (dwMessage == NIM_DELETE) {
        Shown().reset();
    } else if (dwMessage == NIM_ADD || (dwMessage == NIM_MODIFY && Shown())) {
        // Kept even when the shell refused it: a task bar that is not there yet will ask.
        Shown() = data;
    }
    if (!done)
        LogFailure(dwMessage == NIM_ADD      ? L"cannot add the icon"
                   : dwMessage == NIM_MODIFY ? L"cannot change the icon"
                                             : L"cannot remove the icon");
    return done;
}

std::array<HICON, 31> DayIcons()
{
    // Loaded once, at the size of the tray's small icons for the screen's density (twice as
    // large on a screen of twice the density), and kept while the program runs.
    static const std::array<HICON, 31> icons = [] {
        const UINT dpi = GetDpiForSystem();
        const int width = GetSystemMetricsForDpi(SM_CXSMICON, dpi);
        const int height = GetSystemMetricsForDpi(SM_CYSMICON, dpi);
        std::array<HICON, 31> loaded{};
        for (int day = 1; day <= 31; ++day) {
            const std::wstring name = L"DAY" + std::to_wstring(day);
            loaded[std::size_t(day - 1)] = reinterpret_cast<HICON>(
                LoadImageW(GetModuleHandleW(nullptr), name.c_str(), IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
            if (!loaded[std::size_t(day - 1)])
                LogFailure((L"cannot load the icon " + name).c_str());
        }
        return loaded;
    }();
    return icons;
}

} // namespace api
