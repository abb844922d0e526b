#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The registry calls the program makes, under their Windows names (in their own namespace,
// as the window's). On Linux the one key the program writes,
// HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Run, is the machine-wide XDG
// autostart folder, and its text values are desktop entries there.
namespace api {

using HKEY = std::uintptr_t;
using LONG = std::int32_t;
using DWORD = std::uint32_t;

// The 32-bit value; a system whose keys are wider sign-extends it as its own headers do.
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;

constexpr DWORD KEY_QUERY_VALUE = 0x0001;
constexpr DWORD KEY_SET_VALUE = 0x0002;
constexpr DWORD KEY_CREATE_SUB_KEY = 0x0004;
constexpr DWORD KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr DWORD KEY_NOTIFY = 0x0010;
constexpr DWORD KEY_CREATE_LINK = 0x0020;

constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_DWORD = 4;

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_WRITE_FAULT = 29;
constexpr LONG ERROR_INVALID_PARAMETER = 87;

// The Unicode calls: a text value's data is UTF-16 with its terminating NUL, as on Windows.
// Opens (never creates) a key; *phkResult is 0 when it fails.
LONG RegOpenKeyEx(HKEY hKey, const char16_t* lpSubKey, DWORD ulOptions, DWORD samDesired, HKEY* phkResult);
LONG RegSetValueEx(HKEY hKey, const char16_t* lpValueName, DWORD Reserved, DWORD dwType, const std::uint8_t* lpData,
                   DWORD cbData);
LONG RegCloseKey(HKEY hKey);

// The command a start-up entry holds for the program at this path. Linux keeps the plain
// path: the desktop entry quotes it. Windows quotes a path with blanks, which an unquoted
// Run value would let a file such as C:\Program.exe take over.
std::u16string StartupCommand(std::u16string_view programPath);

// The program's file: its folder, a separator unless the folder already ends in one, its
// name; empty when either is unknown.
std::u16string ProgramPath(std::u16string_view folder, std::u16string_view fileName);

// The program's own folder and file name as the system names the running file; both empty
// when it has no usable path (the file was deleted or replaced while it ran).
std::u16string ProgramFolder();
std::u16string ProgramFileName();

} // namespace api
