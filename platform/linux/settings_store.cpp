#include "platform/settings_store.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace {

// An INI file under the user's XDG config folder: "tesmar\dnivo" is tesmar/dnivo.conf,
// the section is an INI group.
class IniSettingsStore final : public SettingsStore {
public:
    IniSettingsStore(QString path, QString section) : path_(std::move(path)), section_(std::move(section)) {}

    QString read(const QString& key, const QString& defaultText) const override
    {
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
        QSettings settings(path_, QSettings::IniFormat);
        // A file that cannot be read is left alone rather than replaced by what little
        // could be made of it.
        if (settings.status() != QSettings::NoError)
            return;
        settings.setValue(section_ + QLatin1Char('/') + key, text);
        settings.sync();
    }

private:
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
