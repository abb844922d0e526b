#include "platform/registry.h"

#include "platform/linux/desktop_entry.h"
#include "platform/linux/qt_core.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace api;

namespace {

Q_LOGGING_CATEGORY(lcAutostart, "dnivo.autostart", QtInfoMsg)

// The running program's file, read as bytes; empty when it has none that can be named.
QString programFile()
{
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n <= 0 || n >= ssize_t(sizeof buffer))
        return {};
    const QByteArray bytes(buffer, n);
    if (bytes.endsWith(" (deleted)") || !bytes.startsWith('/'))
        return {};
    const QString path = QFile::decodeName(bytes);
    // A name the system's encoding cannot carry back is not a path anyone could start.
    return QFile::encodeName(path) == bytes ? path : QString();
}

const char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::map<HKEY, QString>& openKeys()
{
    static std::map<HKEY, QString> keys;
    return keys;
}

// The Exec value of a path: in double quotes, with ", ` and $ escaped inside them; then the
// string escape of the file format doubles every backslash. (Paths with "%" or "\" get no
// entry at all.)
QString execValue(const QString& path)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return quoted;
}

bool validValueName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

} // namespace

QString AutostartFolder()
{
    // Relative entries are invalid and ignored; with no absolute one, the default.
    const QString dirs = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_DIRS"));
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (dir.startsWith(QLatin1Char('/')))
            return dir + QStringLiteral("/autostart");
    return QStringLiteral("/etc/xdg/autostart");
}

std::optional<QByteArray> DesktopEntryFor(const QString& programPath)
{
    if (!programPath.startsWith(QLatin1Char('/')))
        return std::nullopt;
    // Control characters cannot be written; GLib does not start a program whose path holds
    // "%" (it looks for the path before it reads "%%" as "%"), and systemd's autostart
    // generator none whose path holds "\" (it unescapes the path once more): no entry.
    for (const QChar c : programPath)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::ReplacementCharacter || c == QLatin1Char('%') ||
            c == QLatin1Char('\\'))
            return std::nullopt;
    // TryExec is a plain string value (the path holds no backslash to escape). The last
    // three keys ask session managers to start the program once the panel (and its tray) is up.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Dnivo\n"
                          "Icon=cz.tesmar.Dnivo\n"
                          "TryExec=%1\n"
                          "Exec=%2\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-Delay=3\n"
                          "X-KDE-autostart-after=panel\n"
                          "X-LXQt-Need-Tray=true\n")
        .arg(programPath, execValue(programPath))
        .toUtf8();
}

LONG api::RegOpenKeyEx(HKEY hKey, const char16_t* lpSubKey, DWORD, DWORD, HKEY* phkResult)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = 0;
    if (hKey != HKEY_LOCAL_MACHINE || !lpSubKey ||
        ToQString(std::u16string_view(lpSubKey)).compare(QLatin1String(kRunKey), Qt::CaseInsensitive))
        return ERROR_FILE_NOT_FOUND;
    const QString folder = AutostartFolder();
    if (!QFileInfo(folder).isDir()) {
        // The Run key always exists on Windows; here its folder may not yet, though the XDG
        // folder that holds it does: made where that folder may be written.
        const QString xdg = QFileInfo(folder).path();
        if (!QFileInfo(xdg).isDir())
            return ERROR_FILE_NOT_FOUND;
        if (::access(QFile::encodeName(xdg).constData(), W_OK | X_OK) != 0)
            return ERROR_ACCESS_DENIED;
        if (::mkdir(QFile::encodeName(folder).constData(), 0755) != 0 && errno != EEXIST) {
            qCWarning(lcAutostart) << "cannot make the autostart folder" << folder << ":" << std::strerror(errno);
            return ERROR_ACCESS_DENIED;
        }
    }
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return ERROR_ACCESS_DENIED;
    static HKEY next = 0x1000;
    *phkResult = next++;
    openKeys()[*phkResult] = folder;
    return ERROR_SUCCESS;
}

LONG api::RegSetValueEx(HKEY hKey, const char16_t* lpValueName, DWORD, DWORD dwType, const std::uint8_t* lpData,
                        DWORD cbData)
{
    const auto key = openKeys().find(hKey);
    if (key == openKeys().end())
        return ERROR_INVALID_HANDLE;
    const QString name = lpValueName ? ToQString(std::u16string_view(lpValueName)) : QString();
    // A start-up entry is a command line: text only.
    if (dwType != REG_SZ || !lpData || cbData == 0 || !validValueName(name))
        return ERROR_INVALID_PARAMETER;
    // UTF-16 up to its NUL (or the end of the data).
    std::u16string text(cbData / 2, u'\0');
    std::memcpy(text.data(), lpData, text.size() * 2);
    text.resize(std::min(text.find(u'\0'), text.size()));
    const QString path = ToQString(text);
    if (QFile::decodeName(QFile::encodeName(path)) != path) // not in the system's encoding: no path we could name
        return ERROR_INVALID_PARAMETER;
    const auto entry = DesktopEntryFor(path);
    if (!entry)
        return ERROR_INVALID_PARAMETER;
    // Replaced whole or not at all.
    QSaveFile file(key->second + QLatin1Char('/') + name + QStringLiteral(".desktop"));
    if (!file.open(QIODevice::WriteOnly) || file.write(*entry) != entry->size() || !file.commit()) {
        qCWarning(lcAutostart) << "autostart entry not written:" << file.fileName() << file.errorString();
        return ERROR_WRITE_FAULT;
    }
    return ERROR_SUCCESS;
}

LONG api::RegCloseKey(HKEY hKey)
{
    return openKeys().erase(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

std::u16string api::ProgramFolder()
{
    const QString path = programFile();
    return ToU16String(path.isEmpty() ? QString()
                                      : path.left(std::max<qsizetype>(path.lastIndexOf(QLatin1Char('/')), 1)));
}

std::u16string api::ProgramFileName()
{
    const QString path = programFile();
    return ToU16String(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
}

std::u16string api::StartupCommand(std::u16string_view programPath)
{
    return std::u16string(programPath);
}

std::u16string api::ProgramPath(std::u16string_view folder, std::u16string_view fileName)
{
    if (folder.empty() || fileName.empty())
        return {};
    return std::u16string(folder) + (folder.ends_with(u'/') ? u"" : u"/") + std::u16string(fileName);
}
