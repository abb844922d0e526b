// The settings store over the current user's registry. Built for Windows alone and run in a
// Wine prefix of its own: it rewrites the program's own key.
#include "core/settings.h"
#include "platform/settings_store.h"
#include "support.h"

#include <windows.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

const wchar_t* const kKeyPath = L"Software\\tesmar\\dnivo\\Nastaveni";

std::unique_ptr<SettingsStore> FreshStore()
{
    const LONG status = RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\tesmar");
    REQUIRE((status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND));
    return OpenSettingsStore(Nastaveni::kAppPath, Nastaveni::kSection);
}

struct Raw {
    DWORD type;
    std::vector<BYTE> data;
};

// The value as the registry holds it at the exact path; nullopt when the key or value is absent.
std::optional<Raw> RawValue(const std::u16string& name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring wide(name.begin(), name.end());
    Raw raw{REG_NONE, std::vector<BYTE>(1 << 16)};
    DWORD size = DWORD(raw.data.size());
    const LONG status = RegQueryValueExW(key, wide.c_str(), nullptr, &raw.type, raw.data.data(), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    raw.data.resize(size);
    return raw;
}

void SetRaw(const wchar_t* name, DWORD type, const void* data, DWORD size)
{
    HKEY key = nullptr;
    REQUIRE(RegCreateKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) ==
            ERROR_SUCCESS);
    CHECK(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS);
    RegCloseKey(key);
}

std::vector<BYTE> SzBytes(const std::u16string& text)
{
    std::vector<BYTE> bytes((text.size() + 1) * 2, 0);
    std::memcpy(bytes.data(), text.data(), text.size() * 2);
    return bytes;
}

} // namespace

TEST_SUITE_BEGIN("settings_store_windows");

TEST_CASE("registry store: the seven keys in one save, as REG_SZ texts under the program's key")
{
    const auto store = FreshStore();
    const SettingsStore::Values values = {{Nastaveni::MLeft, u"1234,5"},
                                          {Nastaveni::MTop, u"-60"},
                                          {Nastaveni::Jazyk, u"1"},
                                          {Nastaveni::ZobrM, u"0"},
                                          {Nastaveni::Interval, u"2,5"},
                                          {Nastaveni::Ukazhned, u"0"},
                                          {Nastaveni::Ukazokno, u"Žluťoučký kůň"}};
    // No key yet: every read is its default, and reading makes no key.
    for (const auto& [key, text] : values)
        CHECK(store->read(key, u"výchozí") == u"výchozí");
    HKEY probe = nullptr;
    CHECK(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\tesmar", 0, KEY_QUERY_VALUE, &probe) == ERROR_FILE_NOT_FOUND);

    store->write(values);
    for (const auto& [key, text] : values) {
        CAPTURE(Utf8(key));
        CHECK(store->read(key, u"výchozí") == text);
        // Exactly the path, the type and the UTF-16 text with its terminator.
        const auto raw = RawValue(key);
        REQUIRE(raw);
        CHECK(raw->type == DWORD(REG_SZ));
        CHECK(raw->data == SzBytes(text));
    }
    // A second store over the same key sees them; a key never written is still its default.
    const auto other = OpenSettingsStore(Nastaveni::kAppPath, Nastaveni::kSection);
    CHECK(other->read(Nastaveni::Ukazokno, u"") == u"Žluťoučký kůň");
    CHECK(other->read(u"Ukazokno2", u"0") == u"0");
    // One key rewritten leaves the others.
    other->write(Nastaveni::Ukazokno, u"Ukazokno");
    CHECK(store->read(Nastaveni::Ukazokno, u"") == u"Ukazokno");
    CHECK(store->read(Nastaveni::Jazyk, u"") == u"1");
    CHECK(Nastaveni::ReadIntervalMs(*store) == 2500);
}

TEST_CASE("registry store: what another program left under a key reads soundly")
{
    const auto store = FreshStore();
    const DWORD number = 1;
    const wchar_t expand[] = L"%TEMP%";
    const wchar_t list[] = L"1\0"
                           L"2\0";
    const wchar_t unterminated[] = {L'2', L'5'};
    const BYTE odd[] = {'1', 0, '2', 0, '3'};
    const wchar_t inner[] = L"12\0"
                            L"34";
    SetRaw(L"Cislo", REG_DWORD, &number, sizeof number);
    SetRaw(L"Cesta", REG_EXPAND_SZ, expand, sizeof expand);
    SetRaw(L"Seznam", REG_MULTI_SZ, list, sizeof list);
    SetRaw(L"Bajty", REG_BINARY, "1", 1);
    SetRaw(L"Bez", REG_SZ, unterminated, sizeof unterminated);
    SetRaw(L"Licha", REG_SZ, odd, sizeof odd);
    SetRaw(L"Vnitrni", REG_SZ, inner, sizeof inner);
    SetRaw(L"Prazdna", REG_SZ, nullptr, 0);
    const struct {
        std::u16string key;
        std::u16string read;
    } cases[] = {
        {u"Cislo", u"výchozí"}, {u"Cesta", u"výchozí"}, {u"Seznam", u"výchozí"},
        {u"Bajty", u"výchozí"}, {u"Bez", u"25"},        {u"Licha", u"12"},
        {u"Vnitrni", u"12"},    {u"Prazdna", u""},      {u"Chybi", u"výchozí"},
    };
    for (const auto& c : cases) {
        CAPTURE(Utf8(c.key));
        CHECK(store->read(c.key, u"výchozí") == c.read);
    }
    // The readers: a number stored as a DWORD is not the program's text.
    SetRaw(L"Jazyk", REG_DWORD, &number, sizeof number);
    CHECK(Nastaveni::ReadJazyk(*store) == 0);
}

TEST_CASE("registry store: a save that fails part way leaves the values as they were")
{
    const auto store = FreshStore();
    store->write(Nastaveni::Jazyk, u"1");
    const DWORD number = 7;
    SetRaw(L"Interval", REG_DWORD, &number, sizeof number);
    // A value name beyond the registry's 16383 characters cannot be set.
    const std::u16string tooLong(20000, u'x');
    store->write({{Nastaveni::Jazyk, u"0"},
                  {Nastaveni::Interval, u"3"},
                  {Nastaveni::MLeft, u"15"},
                  {Nastaveni::Jazyk, u"0"},
                  {tooLong, u"x"}});
    CHECK(store->read(Nastaveni::Jazyk, u"") == u"1");
    const auto interval = RawValue(Nastaveni::Interval);
    REQUIRE(interval);
    CHECK(interval->type == DWORD(REG_DWORD));
    CHECK(interval->data == std::vector<BYTE>{7, 0, 0, 0});
    CHECK_FALSE(RawValue(Nastaveni::MLeft));
}

TEST_SUITE_END();
