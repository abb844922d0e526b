// The registry calls and the program's path under the system's names, over the Unicode API.
#include <windows.h>

#include "platform/windows/system_names.h"

#include "platform/registry.h"
#include "platform/windows/autostart.h"

#include <string>

namespace {

// The predefined keys are 32-bit values that the system's headers sign-extend to a handle
// (HKEY_LOCAL_MACHINE is 0xffffffff80000002 in a 64-bit program); other keys are handles
// this file gave out.
::HKEY NativeKey(api::HKEY key)
{
    if (key >= 0x80000000 && key <= 0x800000ff)
        return reinterpret_cast<::HKEY>(static_cast<LONG_PTR>(static_cast<std::int32_t>(key)));
    return reinterpret_cast<::HKEY>(key);
}

const wchar_t* Wide(const char16_t* text)
{
    return reinterpret_cast<const wchar_t*>(text);
}

void LogFailure(const wchar_t* what, const char16_t* name, LONG status)
{
    OutputDebugStringW((L"dnivo.autostart: " + std::wstring(what) + L" " + (name ? Wide(name) : L"") + L": error " +
                        std::to_wstring(status) + L"\n")
                           .c_str());
}

} // namespace

namespace api {

LONG RegOpenKeyEx(HKEY hKey, const char16_t* lpSubKey, DWORD ulOptions, DWORD samDesired, HKEY* phkResult)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = 0;
    ::HKEY opened = nullptr;
    const LONG status = ::RegOpenKeyExW(NativeKey(hKey), Wide(lpSubKey), ulOptions, samDesired, &opened);
    if (status != ERROR_SUCCESS) {
        LogFailure(L"cannot open the key", lpSubKey, status);
        return status;
    }
    *phkResult = reinterpret_cast<HKEY>(opened);
    return status;
}

LONG RegSetValueEx(HKEY hKey, const char16_t* lpValueName, DWORD Reserved, DWORD dwType, const std::uint8_t* lpData,
                   DWORD cbData)
{
    const LONG status = ::RegSetValueExW(NativeKey(hKey), Wide(lpValueName), Reserved, dwType, lpData, cbData);
    if (status != ERROR_SUCCESS)
        LogFailure(L"cannot set the value", lpValueName, status);
    return status;
}

LONG RegCloseKey(HKEY hKey)
{
    return ::RegCloseKey(NativeKey(hKey));
}

std::u16string StartupCommand(std::u16string_view programPath)
{
    const std::wstring command = StartupCommandFor(std::wstring(programPath.begin(), programPath.end()));
    return std::u16string(command.begin(), command.end());
}

std::u16string ProgramPath(std::u16string_view folder, std::u16string_view fileName)
{
    if (folder.empty() || fileName.empty())
        return {};
    std::u16string path(folder);
    if (path.back() != u'\\' && path.back() != u'/')
        path += u'\\';
    return path.append(fileName);
}

namespace {

// The running program's path and where its file name starts; npos when it has none.
std::pair<std::wstring, std::size_t> SplitProgramPath()
{
    const std::wstring path = RunningProgramPath();
    const std::size_t slash = path.find_last_of(L"\\/");
    if (path.empty() || slash == std::wstring::npos || slash + 1 == path.size())
        return {path, std::wstring::npos};
    return {path, slash + 1};
}

} // namespace

std::u16string ProgramFolder()
{
    const auto [path, name] = SplitProgramPath();
    if (name == std::wstring::npos)
        return {};
    // A drive's root keeps its backslash ("D:\"), any other folder loses it.
    const bool root = name == 3 && path[1] == L':';
    return std::u16string(path.begin(), path.begin() + std::ptrdiff_t(root ? name : name - 1));
}

std::u16string ProgramFileName()
{
    const auto [path, name] = SplitProgramPath();
    if (name == std::wstring::npos)
        return {};
    return std::u16string(path.begin() + std::ptrdiff_t(name), path.end());
}

} // namespace api
