#include "platform/settings_store.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Text the store could have written: UTF-8 without control characters but line ends and tabs.
bool isSoundText(const QByteArray& data)
{
    for (const char c : data)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r' && c != '\t')
            return false;
    return QUtf8StringView(data).isValidUtf8();
}

// An INI file under the user's XDG config folder: "tesmar\dnivo" is tesmar/dnivo.conf,
// the section is an INI group.
class IniSettingsStore final : public SettingsStore {
public:
    IniSettingsStore(QString path, QString section) : path_(std::move(path)), section_(std::move(section)) {}

    QString read(const QString& key, const QString& defaultText) const override
    {
        if (const FileState state = fileState(); state == FileState::Corrupt || state == FileState::Unreadable)
            return defaultText;
        // Opened afresh for every read: another writer's change is seen at once.
        QSettings settings(path_, QSettings::IniFormat);
        if (settings.status() != QSettings::NoError)
            return defaultText;
        const QVariant value = settings.value(section_ + QLatin1Char('/') + key);
        if (!value.isValid())
            return defaultText;
        // An unquoted text with commas in the file reads as a list; it is still one text.
        if (value.userType() == QMetaType::QStringList)
            return value.toStringList().join(QLatin1Char(','));
        return value.toString();
    }

    void write(const QString& key, const QString& text) override
    {
        const FileState state = fileState();
        if (state == FileState::Unreadable)
            return;
        if (state == FileState::Corrupt) {
            // Garbage is not merged into a new file: it is kept aside and a fresh file begun.
            QFile::remove(path_ + QStringLiteral(".corrupt"));
            if (!QFile::rename(path_, path_ + QStringLiteral(".corrupt")))
                return;
        }
        QSettings settings(path_, QSettings::IniFormat);
        if (settings.status() != QSettings::NoError)
            return;
        settings.setValue(section_ + QLatin1Char('/') + key, text);
        settings.sync();
    }

private:
    enum class FileState { Missing, Sound, Corrupt, Unreadable };

    FileState fileState() const
    {
        QFile file(path_);
        if (!file.exists())
            return FileState::Missing;
        if (!QFileInfo(path_).isFile() || !file.open(QIODevice::ReadOnly))
            return FileState::Unreadable;
        const QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return FileState::Unreadable;
        return isSoundText(data) ? FileState::Sound : FileState::Corrupt;
    }

    QString path_;
    QString section_;
};

} // namespace

std::unique_ptr<SettingsStore> OpenSettingsStore(const QString& appPath, const QString& section)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QString relative = appPath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return std::make_unique<IniSettingsStore>(base + QLatin1Char('/') + relative + QStringLiteral(".conf"), section);
}
