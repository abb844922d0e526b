#include "platform/windows/autostart.h"

#include <windows.h>

namespace {

void LogFailure(const wchar_t* what, LONG status)
{
    OutputDebugStringW(
        (L"dnivo.autostart: " + std::wstring(what) + L": error " + std::to_wstring(status) + L"\n").c_str());
}

} // namespace

std::wstring RunningProgramPath()
{
    // The buffer grows until the whole path fits (long paths reach 32767 characters).
    std::wstring path(MAX_PATH, L'\0');
    while (path.size() <= 32768) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
    return {};
}

std::wstring StartupCommandFor(std::wstring_view programPath)
{
    if (programPath.find(L' ') == std::wstring_view::npos)
        return std::wstring(programPath);
    return L"\"" + std::wstring(programPath) + L"\"";
}

bool WriteStartupValue(std::wstring_view programPath)
{
    if (programPath.empty())
        return false;
    HKEY key = nullptr;
    // Opened, never created: the key belongs to the system.
    const LONG opened =
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, KEY_SET_VALUE, &key);
    if (opened != ERROR_SUCCESS) {
        LogFailure(L"not started with Windows: cannot open the Run key", opened);
        return false;
    }
    const std::wstring command = StartupCommandFor(programPath);
    const LONG status = RegSetValueExW(key, L"DNIVO", 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                                       DWORD((command.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        LogFailure(L"not started with Windows: cannot set the Run value", status);
    return status == ERROR_SUCCESS;
}
