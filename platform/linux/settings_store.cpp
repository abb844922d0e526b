#include "platform/settings_store.h"

#include "platform/linux/ini_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
                return;
            QThread::msleep(10);
        }
    }
    ~SaveLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // closing releases the lock
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    int fd_;
};

// An INI file under the user's XDG config folder: "tesmar\dnivo" is tesmar/dnivo.conf,
// the section is an INI group. Values are texts, nothing else. The file is read when it
// has changed since the last read, not at every read.
class IniSettingsStore final : public SettingsStore {
public:
    IniSettingsStore(QString path, QString section) : path_(std::move(path)), section_(std::move(section)) {}

    QString read(const QString& key, const QString& defaultText) const override
    {
        refresh();
        if (state_ != FileState::Sound)
            return defaultText;
        return IniValue(text_, section_, key).value_or(defaultText);
    }

    void write(const Values& values) override
    {
        QDir().mkpath(QFileInfo(path_).path());
        SaveLock lock(path_ + QStringLiteral(".lock"));
        identity_ = {}; // read afresh under the lock
        refresh();
        if (state_ == FileState::Unreadable)
            return;
        if (state_ == FileState::Corrupt) {
            // Not one of ours: kept aside, and a fresh file begun.
            QFile::remove(path_ + QStringLiteral(".corrupt"));
            if (!QFile::rename(path_, path_ + QStringLiteral(".corrupt")))
                return;
            text_.clear();
        }
        QByteArray text = text_;
        for (const auto& [key, value] : values)
            text = WithIniValue(text, section_, key, value);
        // Replaced whole or not at all.
        QSaveFile file(path_);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
            return;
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

std::unique_ptr<SettingsStore> OpenSettingsStore(const QString& appPath, const QString& section)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QString relative = appPath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return std::make_unique<IniSettingsStore>(base + QLatin1Char('/') + relative + QStringLiteral(".conf"), section);
}
