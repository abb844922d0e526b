#pragma once

#include <QString>

#include <memory>

// The per-user settings store: string values by application path, section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or defaultText when the key is absent or the store cannot be read.
    virtual QString read(const QString& key, const QString& defaultText) const = 0;
    // Creates the key (and its path and section) when needed.
    virtual void write(const QString& key, const QString& text) = 0;
};

// The store of an application path such as "tesmar\\dnivo", one section of it.
std::unique_ptr<SettingsStore> OpenSettingsStore(const QString& appPath, const QString& section);
