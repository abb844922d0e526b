// Starting with Windows: the command the Run value holds and the program's path. Built for
// Windows alone and run in a Wine prefix of its own.
#include "platform/windows/autostart.h"
#include "support.h"

#include <windows.h>

#include <string>

namespace {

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

TEST_CASE("autostart: the running program's path is this very file, as the system names it")
{
    const std::wstring path = RunningProgramPath();
    CAPTURE(Narrow(path));
    REQUIRE(path.size() > 3);
    CHECK(path.substr(1, 2) == L":\\");
    CHECK(path.ends_with(L"\\dnivo_core_tests.exe"));
    CHECK(GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES);
}

TEST_SUITE_END();
