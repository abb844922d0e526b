/*
 * Finds the running program's path and builds the command a Run value holds for it.
 */
#include "platform/windows/autostart.h"

#include <windows.h>

std::wstring RunningProgramPath()
{
    // The buffer grows until the whole path fits (long paths reach 32767 characters).
    std::wstring path(MAX_PATH, L'\0');
    while (path.size() <= 32768) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        // A length equal to the buffer size means GetModuleFileNameW cut the path short, so the
        // buffer doubles and the call repeats.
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
