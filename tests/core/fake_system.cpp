/*
 * Records the system-named api calls (window placement, foreground, tray, registry) in the one
 * fake::System instead of reaching Windows, so a test can read back what the code under test asked
 * for. TheSystem holds a function-local static, created on first use and shared by every call; a
 * test clears its fields itself. GetWindowRect answers from the placements SetWindowPos recorded,
 * so the two work as a pair. The registry calls accept only the Run key under HKEY_LOCAL_MACHINE
 * and hand out the single handle 1, which RegSetValueEx and RegCloseKey then check.
 */
#include "fake_system.h"

#include "platform/toolkit.h"

namespace fake {

System& TheSystem()
{
    static System system;
    return system;
}

} // namespace fake

using fake::TheSystem;

namespace api {

HWND WindowHandle(const ui::Window& window)
{
    // The handle is the window object's own address, so distinct windows get distinct handles
    // without any table; the const_cast is needed only because reinterpret_cast cannot drop const.
    return reinterpret_cast<HWND>(const_cast<ui::Window*>(&window));
}

bool SetWindowPos(HWND hWnd, int hWndInsertAfter, int X, int Y, int cx, int cy, unsigned uFlags)
{
    TheSystem().placements.push_back({hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags});
    return true;
}

bool GetWindowRect(HWND hWnd, RECT* lpRect)
{
    // Searched newest first, so the latest placement of a handle wins; a handle never placed gives
    // false and leaves lpRect as it was.
    for (auto it = TheSystem().placements.rbegin(); it != TheSystem().placements.rend(); ++it)
        if (it->hWnd == hWnd) {
            *lpRect = {it->x, it->y, it->x + it->cx, it->y + it->cy};
            return true;
        }
    return false;
}

bool SetForegroundWindow(HWND hWnd)
{
    // Refuses outside a user act, as the Windows build does, and records only the calls it grants.
    if (!TheSystem().userAct)
        return false;
    TheSystem().foreground.push_back(hWnd);
    return true;
}

double ScreenWidthTwips()
{
    return TheSystem().screenWidthTwips;
}

double ScreenHeightTwips()
{
    return TheSystem().screenHeightTwips;
}

double TwipsPerPixelX()
{
    return 15;
}

double TwipsPerPixelY()
{
    return 15;
}

bool Shell_NotifyIcon(std::uint32_t dwMessage, NOTIFYICONDATA* lpData)
{
    // The record is copied, so a test can read it after the caller's own struct is gone.
    TheSystem().tray.push_back({dwMessage, *lpData});
    return true;
}

std::array<HICON, 31> DayIcons()
{
    // Distinct handles, each standing for its day.
    static char days[31];
    std::array<HICON, 31> icons{};
    for (std::size_t i = 0; i < icons.size(); ++i)
        icons[i] = reinterpret_cast<HICON>(&days[i]);
    return icons;
}

LONG RegOpenKeyEx(HKEY hKey, const char16_t* lpSubKey, DWORD, DWORD, HKEY* phkResult)
{
    const bool run = hKey == HKEY_LOCAL_MACHINE &&
                     std::u16string_view(lpSubKey) == u"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    *phkResult = run ? 1 : 0;
    // Any other key or subkey fails with ERROR_FILE_NOT_FOUND and gets handle 0, which the calls
    // below reject.
    return run ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG RegSetValueEx(HKEY hKey, const char16_t* lpValueName, DWORD, DWORD, const std::uint8_t* lpData, DWORD cbData)
{
    if (hKey != 1)
        return ERROR_INVALID_HANDLE;
    TheSystem().runValues.emplace_back(lpValueName, std::vector<std::uint8_t>(lpData, lpData + cbData));
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey)
{
    return hKey == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

std::u16string StartupCommand(std::u16string_view programPath)
{
    return std::u16string(programPath);
}

std::u16string ProgramPath(std::u16string_view folder, std::u16string_view fileName)
{
    if (folder.empty() || fileName.empty())
        return {};
    // Joins with one slash unless the folder already ends in one, so "/usr/bin" and "dnivo" give
    // "/usr/bin/dnivo"; an empty folder or file name gives an empty path.
    return std::u16string(folder) + (folder.ends_with(u'/') ? u"" : u"/") + std::u16string(fileName);
}

std::u16string ProgramFolder()
{
    return TheSystem().programFolder;
}

std::u16string ProgramFileName()
{
    return u"dnivo";
}

} // namespace api
