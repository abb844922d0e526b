/*
 * Shared test helpers: a Clock whose time the test sets, conversions that let tests read and write
 * a SettingsStore through QStrings, and a TempSettings that gives one test its own settings file.
 * TempSettings points XDG_CONFIG_HOME at a temporary folder in its constructor, so it must exist
 * before open() is called; the file written by writeFile and set is then the one path() names and
 * the store is expected to use.
 */
#pragma once

#include "platform/clock.h"
#include "platform/linux/qt_core.h"
#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// A clock that says what the test sets.
class FixedClock final : public Clock {
public:
    explicit FixedClock(const QDateTime& t = QDateTime(QDate(2026, 12, 13), QTime(14, 30, 15))) : now_(ToLocalTime(t))
    {
    }
    LocalTime now() const override { return now_; }
    void set(const QDateTime& t) { now_ = ToLocalTime(t); }
    // Moves the held time on by the given number of seconds from wherever set or the constructor
    // left it.
    void advance(int seconds) { now_ += std::chrono::seconds(seconds); }

private:
    LocalTime now_;
};

// The store's texts as QStrings.
inline QString ReadText(const SettingsStore& store, const QString& key, const QString& defaultText)
{
    return ToQString(store.read(ToU16String(key), ToU16String(defaultText)));
}

// All pairs go to the store in one write call, in the order given; the single-pair overload below
// wraps its pair in a one-item list.
inline void WriteText(SettingsStore& store, const QList<QPair<QString, QString>>& values)
{
    SettingsStore::Values texts;
    for (const auto& [key, text] : values)
        texts.emplace_back(ToU16String(key), ToU16String(text));
    store.write(texts);
}

inline void WriteText(SettingsStore& store, const QString& key, const QString& text)
{
    WriteText(store, {{key, text}});
}

// A private XDG config folder holding the settings file, for one test.
class TempSettings {
public:
    TempSettings()
    {
        // The variable is never put back, so it stays set for any later code in the same process.
        qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
        // Made here so writeFile can open path() without making folders itself.
        QDir(dir_.path()).mkpath(QStringLiteral("tesmar"));
    }

    QString path() const { return dir_.path() + QStringLiteral("/tesmar/dnivo.conf"); }

    // A file that cannot be opened is left as it was, with no error reported.
    void writeFile(const QByteArray& content) const
    {
        QFile file(path());
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }

    // The [Nastaveni] section with one key.
    void set(const QString& key, const QByteArray& text) const
    {
        writeFile("[Nastaveni]\n" + key.toUtf8() + '=' + text + '\n');
    }

    // An absent or unreadable file reads as an empty array.
    QByteArray fileContent() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // path() names the file the tests expect this store to use.
    std::unique_ptr<SettingsStore> open() const { return OpenSettingsStore(u"tesmar\\dnivo", u"Nastaveni"); }

private:
    QTemporaryDir dir_;
};
