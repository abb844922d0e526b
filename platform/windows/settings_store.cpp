#include "platform/settings_store.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

std::wstring Wide(std::u16string_view text)
{
    return std::wstring(text.begin(), text.end());
}

void LogFailure(const wchar_t* what, const std::wstring& name, LONG status)
{
    OutputDebugStringW(
        (L"dnivo.settings: " + std::wstring(what) + L" " + name + L": error " + std::to_wstring(status) + L"\n")
            .c_str());
}

// A value as the registry holds it, type and bytes, to put back after a failed save.
struct RawValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// The value's type and bytes; nullopt when it is absent or cannot be read. The size is asked
// again while another writer makes the value longer between the two calls.
std::optional<RawValue> QueryRaw(HKEY key, const std::wstring& name)
{
    RawValue value;
    DWORD size = 0;
    LONG status = RegQueryValueExW(key, name.c_str(), nullptr, &value.type, nullptr, &size);
    for (int attempt = 0; status == ERROR_SUCCESS && attempt < 4; ++attempt) {
        value.data.resize(size);
        status = RegQueryValueExW(key, name.c_str(), nullptr, &value.type, value.data.data(), &size);
        if (status == ERROR_SUCCESS) {
            value.data.resize(size);
            return value;
        }
        if (status == ERROR_MORE_DATA)
            status = ERROR_SUCCESS;
    }
    return std::nullopt;
}

// "Software\<application path>\<section>" under the current user; each part of the
// application path ("tesmar\dnivo") is a key of its own.
class RegistrySettingsStore final : public SettingsStore {
public:
    explicit RegistrySettingsStore(std::wstring path) : path_(std::move(path)) {}

    std::u16string read(std::u16string_view key, std::u16string_view defaultText) const override
    {
        HKEY handle = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
            return std::u16string(defaultText);
        const std::optional<RawValue> value = QueryRaw(handle, Wide(key));
        RegCloseKey(handle);
        // The program writes texts alone; a number or a list under one of its names is not ours.
        if (!value || value->type != REG_SZ)
            return std::u16string(defaultText);
        // The stored text may lack its terminator or hold an odd byte: it ends at the first
        // NUL or at the last whole character, as a C string reader would take it.
        std::u16string text(value->data.size() / 2, u'\0');
        if (!text.empty())
            std::memcpy(text.data(), value->data.data(), text.size() * 2);
        text.resize(std::min(text.find(u'\0'), text.size()));
        return text;
    }

    // The registry has no save of several values at once (its transactions are deprecated and
    // Wine lacks them). The values are set one by one; when one fails, the ones already set
    // get their earlier type and bytes back, or are deleted when they were absent. A process
    // killed between two values, or another writer in between, can still leave a mix.
    void write(const Values& values) override
    {
        HKEY handle = nullptr;
        const LONG opened = RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                            KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &handle, nullptr);
        if (opened != ERROR_SUCCESS) {
            LogFailure(L"settings not saved: cannot create the key", path_, opened);
            return;
        }
        std::vector<std::pair<std::wstring, std::optional<RawValue>>> earlier;
        earlier.reserve(values.size());
        for (const auto& [key, text] : values)
            earlier.emplace_back(Wide(key), QueryRaw(handle, Wide(key)));

        std::size_t written = 0;
        for (; written < values.size(); ++written) {
            const std::wstring text = Wide(values[written].second);
            const auto bytes = (text.size() + 1) * sizeof(wchar_t);
            const LONG status = bytes > MAXDWORD
                                    ? LONG(ERROR_INVALID_PARAMETER)
                                    : RegSetValueExW(handle, earlier[written].first.c_str(), 0, REG_SZ,
                                                     reinterpret_cast<const BYTE*>(text.c_str()), DWORD(bytes));
            if (status != ERROR_SUCCESS) {
                LogFailure(L"settings not saved: cannot set the value", earlier[written].first, status);
                break;
            }
        }
        if (written == values.size()) {
            RegCloseKey(handle);
            return;
        }
        // Put back in reverse order, so that a key given twice ends as it was before the save.
        while (written-- > 0) {
            const auto& [name, before] = earlier[written];
            const LONG status = before ? RegSetValueExW(handle, name.c_str(), 0, before->type, before->data.data(),
                                                        DWORD(before->data.size()))
                                       : RegDeleteValueW(handle, name.c_str());
            if (status != ERROR_SUCCESS && !(status == ERROR_FILE_NOT_FOUND && !before))
                LogFailure(L"cannot restore the value", name, status);
        }
        RegCloseKey(handle);
    }

private:
    std::wstring path_;
};

} // namespace

std::unique_ptr<SettingsStore> OpenSettingsStore(std::u16string_view appPath, std::u16string_view section)
{
    return std::make_unique<RegistrySettingsStore>(L"Software\\" + Wide(appPath) + L"\\" + Wide(section));
}
