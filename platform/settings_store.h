#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

// The per-user settings store: string values by application path, section and key.
class SettingsStore {
public:
    using Values = QList<QPair<QString, QString>>;

    virtual ~SettingsStore() = default;
    // The stored text, or defaultText when the key is absent or the store cannot be read.
    virtual QString read(const QString& key, const QString& defaultText) const = 0;
    // Creates the keys (and their path and section) when needed; the keys given are written
    // together, in one save: all of them or none.
    virtual void write(const Values& values) = 0;
    void write(const QString& key, const QString& text) { write(Values{{key, text}}); }
};

// The store of an application path such as "tesmar\\dnivo", one section of it.
std::unique_ptr<SettingsStore> OpenSettingsStore(const QString& appPath, const QString& section);
