#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The per-user settings store: string values by application path, section and key.
class SettingsStore {
public:
    using Values = std::vector<std::pair<std::u16string, std::u16string>>;

    virtual ~SettingsStore() = default;
    // The stored text, or defaultText when the key is absent or the store cannot be read.
    virtual std::u16string read(std::u16string_view key, std::u16string_view defaultText) const = 0;
    // Creates the keys (and their path and section) when needed; the keys given are written
    // together, in one save: all of them or none.
    virtual void write(const Values& values) = 0;
    void write(std::u16string key, std::u16string text) { write(Values{{std::move(key), std::move(text)}}); }
};

// The store of an application path such as "tesmar\\dnivo", one section of it.
std::unique_ptr<SettingsStore> OpenSettingsStore(std::u16string_view appPath, std::u16string_view section);
