// Starting with Windows: the Run value. Built for Windows alone and run in a Wine prefix of its
// own, where any user may write HKEY_LOCAL_MACHINE.
#include "platform/windows/autostart.h"
#include "support.h"

#include <windows.h>

#include <sddl.h>

#include <optional>
#include <vector>

namespace {

const wchar_t* const kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

struct RunValue {
    DWORD type;
    std::wstring text;
};

// The DNIVO value as the registry holds it, its terminator dropped; nullopt when absent.
std::optional<RunValue> StoredRunValue()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    wchar_t buffer[1024] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof buffer - sizeof(wchar_t);
    const LONG status = RegQueryValueExW(key, L"DNIVO", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    REQUIRE(size % 2 == 0);
    REQUIRE(size >= 2);
    CHECK(buffer[size / 2 - 1] == L'\0');
    return RunValue{type, std::wstring(buffer, size / 2 - 1)};
}

void RemoveRunValue()
{
    HKEY key = nullptr;
    REQUIRE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS);
    const LONG status = RegDeleteValueW(key, L"DNIVO");
    CHECK((status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND));
    RegCloseKey(key);
}

std::string Narrow(const std::wstring& text)
{
    return Utf8(std::u16string(text.begin(), text.end()));
}

} // namespace

TEST_SUITE_BEGIN("autostart_windows");

TEST_CASE("autostart: the command is the path, quoted when it holds blanks")
{
    const struct {
        std::wstring path;
        std::wstring command;
    } cases[] = {
        {L"C:\\Dnivo\\dnivo.exe", L"C:\\Dnivo\\dnivo.exe"},
        {L"C:\\Program Files\\Dnivo\\dnivo.exe", L"\"C:\\Program Files\\Dnivo\\dnivo.exe\""},
        {L"D:\\Nástroje\\Žluťoučký kůň\\dnivo.exe", L"\"D:\\Nástroje\\Žluťoučký kůň\\dnivo.exe\""},
        {L"\\\\server\\share\\dnivo.exe", L"\\\\server\\share\\dnivo.exe"},
    };
    for (const auto& c : cases) {
        CAPTURE(Narrow(c.path));
        CHECK(Narrow(StartupCommandFor(c.path)) == Narrow(c.command));
    }
}

TEST_CASE("autostart: the Run value holds the running program's command as REG_SZ")
{
    const std::wstring path = RunningProgramPath();
    CAPTURE(Narrow(path));
    // The full path of this very file.
    REQUIRE(path.size() > 3);
    CHECK(path.substr(1, 2) == L":\\");
    CHECK(path.ends_with(L"\\dnivo_core_tests.exe"));
    CHECK(GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES);

    RemoveRunValue();
    CHECK(WriteStartupValue(path));
    auto stored = StoredRunValue();
    REQUIRE(stored);
    CHECK(stored->type == DWORD(REG_SZ));
    CHECK(Narrow(stored->text) == Narrow(StartupCommandFor(path)));

    // A Czech folder with blanks arrives whole, quoted.
    const std::wstring czech = L"C:\\Program Files\\Žluťoučký kůň\\dnivo.exe";
    CHECK(WriteStartupValue(czech));
    stored = StoredRunValue();
    REQUIRE(stored);
    CHECK(Narrow(stored->text) == Narrow(L"\"" + czech + L"\""));

    // No path, no value.
    RemoveRunValue();
    CHECK_FALSE(WriteStartupValue(L""));
    CHECK_FALSE(StoredRunValue());
}

TEST_CASE("autostart: where the Run key may not be written, nothing is written")
{
    RemoveRunValue();
    HKEY key = nullptr;
    REQUIRE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, READ_CONTROL | WRITE_DAC, &key) == ERROR_SUCCESS);
    std::vector<BYTE> before(4096);
    DWORD size = DWORD(before.size());
    REQUIRE(RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, before.data(), &size) == ERROR_SUCCESS);
    // Everyone may read the key and nobody may set its values.
    PSECURITY_DESCRIPTOR readOnly = nullptr;
    REQUIRE(
        ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;KR;;;WD)", SDDL_REVISION_1, &readOnly, nullptr));
    REQUIRE(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, readOnly) == ERROR_SUCCESS);
    LocalFree(readOnly);

    CHECK_FALSE(WriteStartupValue(L"C:\\Dnivo\\dnivo.exe"));

    CHECK(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, before.data()) == ERROR_SUCCESS);
    RegCloseKey(key);
    CHECK_FALSE(StoredRunValue());
}

TEST_SUITE_END();
