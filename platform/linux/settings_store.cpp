#include "platform/settings_store.h"

#include "platform/linux/ini_text.h"
#include "platform/linux/qt_core.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSettings, "dnivo.settings")

namespace {

// The program's own file is a few hundred bytes; anything this large is not one of ours.
constexpr qint64 kLargestFile = 64 * 1024;

// Held while a save reads, edits and replaces the file. The kernel drops it when its holder
// ends, however it ends: a lock file left behind, whatever it holds, never stops a save.
class SaveLock {
public:
    explicit SaveLock(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        // Another live writer holds it for moments only; after that the save goes ahead.
        for (int attempt = 0; fd_ >= 0 && attempt < 20; ++attempt) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                held_ = true;
                return;
            }
            if (errno != EWOULDBLOCK)
                return;
            QThread::msleep(10);
        }
    }
    bool held() const { return held_; }
    ~SaveLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // closing releases the lock
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    int fd_;
    bool held_ = false;
};

// QSaveFile writes "<name>.XXXXXX" beside the file and renames it over the file; a save killed
// in between leaves that copy behind. Under the save lock no save of ours is under way, so any
// such copy of the user's own is a leftover.
void RemoveStaleCopies(const QString& path)
{
    const QFileInfo info(path);
    const QDir folder = info.dir();
    const QString prefix = info.fileName() + QLatin1Char('.');
    for (const QString& name :
         folder.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QStringView tail = QStringView(name).sliced(prefix.size());
        if (!std::all_of(tail.begin(), tail.end(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 0x80; }))
            continue;
        const QByteArray copy = QFile::encodeName(folder.filePath(name));
        struct stat st {};
        if (::lstat(copy.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid())
            continue;
        if (::unlink(copy.constData()) == 0)
            qCDebug(lcSettings) << "removed a copy left by an interrupted save:" << folder.filePath(name);
    }
}

// After a rename the folder holds the new name only once its own entry reaches the disk.
void SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0)
        qCWarning(lcSettings) << "could not sync the folder" << folder << ":" << std::strerror(errno);
    if (fd >= 0)
        ::close(fd);
}

// An INI file under the user's XDG config folder: "tesmar\dnivo" is tesmar/dnivo.conf,
// the section is an INI group. Values are texts, nothing else. The file is read when it
// has changed since the last read, not at every read.
class IniSettingsStore final : public SettingsStore {
public:
    IniSettingsStore(QString path, QString section) : path_(std::move(path)), section_(std::move(section)) {}

    std::u16string read(std::u16string_view key, std::u16string_view defaultText) const override
    {
        refresh();
        if (state_ != FileState::Sound)
            return std::u16string(defaultText);
        const std::optional<QString> value = IniValue(text_, section_, ToQString(key));
        return value ? ToU16String(*value) : std::u16string(defaultText);
    }

    void write(const Values& values) override
    {
        const QString folder = QFileInfo(path_).path();
        if (!QDir().mkpath(folder)) {
            qCWarning(lcSettings) << "settings not saved: cannot make the folder" << folder;
            return;
        }
        SaveLock lock(path_ + QStringLiteral(".lock"));
        if (!lock.held())
            qCWarning(lcSettings) << "saving without the lock on" << path_ + QStringLiteral(".lock");
        else
            RemoveStaleCopies(path_);
        identity_ = {}; // read afresh under the lock
        refresh();
        if (state_ == FileState::Unreadable) {
            qCWarning(lcSettings) << "settings not saved: cannot read" << path_;
            return;
        }
        if (state_ == FileState::Corrupt) {
            // Not one of ours: kept aside, and a fresh file begun.
            QFile::remove(path_ + QStringLiteral(".corrupt"));
            if (!QFile::rename(path_, path_ + QStringLiteral(".corrupt"))) {
                qCWarning(lcSettings) << "settings not saved: cannot move aside the unusable" << path_;
                return;
            }
            qCWarning(lcSettings) << "an unusable settings file was moved to" << path_ + QStringLiteral(".corrupt");
            text_.clear();
        }
        QByteArray text = text_;
        for (const auto& [key, value] : values)
            text = WithIniValue(text, section_, ToQString(key), ToQString(value));
        if (!save(text))
            return;
        SyncFolder(folder);
        identity_ = {};
        refresh();
    }

private:
    enum class FileState { Missing, Sound, Corrupt, Unreadable };

    // What tells that the file changed: its inode (a save replaces it), size and times.
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        timespec modified{};
        timespec changed{};
        bool operator==(const Identity& o) const
        {
            return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
                   modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
                   changed.tv_nsec == o.changed.tv_nsec;
        }
    };

    // The file replaced whole, or left as it was. QSaveFile's commit() renames the new file
    // over the old one even when its buffered write failed (a full disk), so every step is
    // checked here and the copy dropped on the first failure.
    bool save(const QByteArray& text) const
    {
        QSaveFile file(path_);
        const char* step = "open";
        QString reason;
        if (file.open(QIODevice::WriteOnly)) {
            step = "write";
            errno = 0;
            if (file.write(text) == text.size() && file.flush()) {
                step = "sync";
                if (::fsync(file.handle()) == 0) {
                    step = "replace";
                    if (file.commit())
                        return true;
                } else {
                    reason = QString::fromLocal8Bit(std::strerror(errno));
                }
            } else if (errno != 0) {
                reason = QString::fromLocal8Bit(std::strerror(errno)); // Qt loses it at a failed flush
            }
        }
        if (reason.isEmpty())
            reason = file.errorString();
        file.cancelWriting();
        qCWarning(lcSettings).nospace() << "settings not saved, " << path_ << " kept as it was (" << step
                                        << " failed: " << reason << ")";
        return false;
    }

    void refresh() const
    {
        struct stat st {};
        if (::stat(QFile::encodeName(path_).constData(), &st) != 0) {
            identity_ = {};
            text_.clear();
            state_ = errno == ENOENT ? FileState::Missing : FileState::Unreadable;
            return;
        }
        const Identity now{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
        if (now == identity_ && state_ != FileState::Missing)
            return;
        identity_ = now;
        text_.clear();
        if (!S_ISREG(st.st_mode)) {
            state_ = FileState::Unreadable;
            return;
        }
        if (st.st_size > kLargestFile) {
            state_ = FileState::Corrupt; // judged by its size, not read
            return;
        }
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly)) {
            state_ = FileState::Unreadable;
            return;
        }
        // Its size is known to be small; whatever it holds now, no more than that is read.
        QByteArray data = file.read(std::min<qint64>(st.st_size, kLargestFile) + 1);
        if (file.error() != QFileDevice::NoError) {
            state_ = FileState::Unreadable;
            return;
        }
        data.squeeze();
        if (data.size() > kLargestFile || !IsSoundIniText(data)) {
            state_ = FileState::Corrupt;
            return;
        }
        text_ = std::move(data);
        state_ = FileState::Sound;
    }

    QString path_;
    QString section_;
    mutable Identity identity_;
    mutable QByteArray text_;
    mutable FileState state_ = FileState::Missing;
};

} // namespace

std::unique_ptr<SettingsStore> OpenSettingsStore(std::u16string_view appPath, std::u16string_view section)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QString relative = ToQString(appPath);
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return std::make_unique<IniSettingsStore>(base + QLatin1Char('/') + relative + QStringLiteral(".conf"),
                                              ToQString(section));
}
