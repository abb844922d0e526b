// The registry calls and the program's path under the system's names, as the clock window
// makes them at start. Built for Windows alone and run in a Wine prefix of its own.
#include <windows.h>

#include <sddl.h>

// The system's own key, before its name means the program's.
static const HKEY kMachine = HKEY_LOCAL_MACHINE;

#include "platform/windows/system_names.h"

#include "platform/registry.h"
#include "platform/windows/autostart.h"
#include "support.h"

#include <optional>
#include <vector>

namespace {

const char16_t kRunKey[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// What the clock window asks for: all the rights on values and subkeys, none of the standard ones.
const api::DWORD kAccess = api::KEY_QUERY_VALUE | api::KEY_SET_VALUE | api::KEY_CREATE_SUB_KEY |
                           api::KEY_ENUMERATE_SUB_KEYS | api::KEY_NOTIFY | api::KEY_CREATE_LINK;

const wchar_t* Wide(const char16_t* text)
{
    return reinterpret_cast<const wchar_t*>(text);
}

std::optional<std::u16string> StoredDnivo()
{
    wchar_t buffer[1024] = {};
    DWORD size = sizeof buffer - sizeof(wchar_t);
    DWORD type = 0;
    if (RegGetValueW(kMachine, Wide(kRunKey), L"DNIVO", RRF_RT_ANY, &type, buffer, &size) != 0)
        return std::nullopt;
    CHECK(type == 1);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), size / 2 - 1);
}

void RemoveDnivo()
{
    RegDeleteKeyValueW(kMachine, Wide(kRunKey), L"DNIVO");
}

// Opens the Run key as the clock window does and writes DNIVO; the three results.
struct Written {
    api::LONG opened, set, closed;
    api::HKEY key;
};

Written WriteDnivo(std::u16string_view text)
{
    Written w{};
    w.opened = api::RegOpenKeyEx(api::HKEY_LOCAL_MACHINE, kRunKey, 0, kAccess, &w.key);
    const std::u16string data(text);
    w.set = api::RegSetValueEx(w.key, u"DNIVO", 0, api::REG_SZ, reinterpret_cast<const std::uint8_t*>(data.c_str()),
                               api::DWORD((data.size() + 1) * sizeof(char16_t)));
    w.closed = api::RegCloseKey(w.key);
    return w;
}

} // namespace

TEST_SUITE_BEGIN("registry_windows");

TEST_CASE("registry: the machine's Run key opens under HKEY_LOCAL_MACHINE and takes the value")
{
    RemoveDnivo();
    const std::u16string path = u"C:\\Program Files\\Žluťoučký kůň\\dnivo.exe";
    const Written w = WriteDnivo(path);
    CHECK(w.opened == api::ERROR_SUCCESS);
    CHECK(w.key != 0);
    CHECK(w.set == api::ERROR_SUCCESS);
    CHECK(w.closed == api::ERROR_SUCCESS);
    const auto stored = StoredDnivo();
    REQUIRE(stored);
    CHECK(Utf8(*stored) == Utf8(path));
    RemoveDnivo();
}

TEST_CASE("registry: a key that cannot be opened gives no handle, and nothing is written")
{
    RemoveDnivo();
    api::HKEY key = 1;
    CHECK(api::RegOpenKeyEx(api::HKEY_LOCAL_MACHINE, u"Software\\Dnivo\\Nowhere", 0, kAccess, &key) ==
          api::ERROR_FILE_NOT_FOUND);
    CHECK(key == 0);

    // The Run key where the user may only read it.
    ::HKEY run = nullptr;
    REQUIRE(RegOpenKeyExW(kMachine, Wide(kRunKey), 0, READ_CONTROL | WRITE_DAC, &run) == 0);
    std::vector<BYTE> before(4096);
    DWORD size = DWORD(before.size());
    REQUIRE(RegGetKeySecurity(run, DACL_SECURITY_INFORMATION, before.data(), &size) == 0);
    PSECURITY_DESCRIPTOR readOnly = nullptr;
    REQUIRE(
        ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;KR;;;WD)", SDDL_REVISION_1, &readOnly, nullptr));
    REQUIRE(RegSetKeySecurity(run, DACL_SECURITY_INFORMATION, readOnly) == 0);
    LocalFree(readOnly);

    const Written w = WriteDnivo(u"C:\\Dnivo\\dnivo.exe");
    CHECK(w.opened == api::ERROR_ACCESS_DENIED);
    CHECK(w.key == 0);
    CHECK(w.set != api::ERROR_SUCCESS);
    CHECK(w.closed != api::ERROR_SUCCESS);

    CHECK(RegSetKeySecurity(run, DACL_SECURITY_INFORMATION, before.data()) == 0);
    RegCloseKey(run);
    CHECK_FALSE(StoredDnivo());
}

TEST_CASE("registry: the program's path is its folder, one backslash and its file name")
{
    const struct {
        std::u16string folder, name, path;
    } cases[] = {
        {u"C:\\Tools", u"clock.exe", u"C:\\Tools\\clock.exe"},
        {u"D:\\", u"clock.exe", u"D:\\clock.exe"},
        {u"C:\\My Tools", u"clock.exe", u"C:\\My Tools\\clock.exe"},
        {u"\\\\server\\share", u"dnivo.exe", u"\\\\server\\share\\dnivo.exe"},
        {u"", u"dnivo.exe", u""},
        {u"C:\\Tools", u"", u""},
    };
    for (const auto& c : cases) {
        CAPTURE(Utf8(c.folder));
        CHECK(Utf8(api::ProgramPath(c.folder, c.name)) == Utf8(c.path));
    }
    // The Run value quotes a path with blanks, the path itself never.
    CHECK(Utf8(api::StartupCommand(u"C:\\My Tools\\clock.exe")) == "\"C:\\My Tools\\clock.exe\"");
    CHECK(Utf8(api::StartupCommand(u"C:\\Tools\\clock.exe")) == "C:\\Tools\\clock.exe");

    // This very file, named as the system names it.
    const std::wstring running = RunningProgramPath();
    CHECK(Utf8(api::ProgramFileName()) == "dnivo_windows_tests.exe");
    CHECK(api::ProgramFolder().find(u'\\') != std::u16string::npos);
    CHECK(api::ProgramFolder().back() != u'\\');
    CHECK(Utf8(api::ProgramPath(api::ProgramFolder(), api::ProgramFileName())) ==
          Utf8(std::u16string(running.begin(), running.end())));
}

TEST_SUITE_END();
