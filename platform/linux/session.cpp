#include "platform/linux/session.h"

#include "platform/linux/xcb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcInstance, "dnivo.instance")

namespace {

int signalPipe[2] = {-1, -1};

// A folder of the user's alone: owned by the user and mode 0700, as XDG asks of a runtime
// folder. Anything else may be shared with other users,
// who could then hold the lock or plant files in it.
bool isPrivateFolder(const QString& path)
{
    struct stat info {};
    return QDir::isAbsolutePath(path) && ::stat(QFile::encodeName(path).constData(), &info) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0700;
}

// The user's runtime folder: $XDG_RUNTIME_DIR, else the one Qt falls back to, else one of our
// own under the user's cache folder. Empty when none of them is private to the user.
QString runtimeFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(fromEnvironment))
        return fromEnvironment;
    if (!fromEnvironment.isEmpty())
        qCWarning(lcInstance) << "runtime folder" << fromEnvironment
                              << "is not the user's own with mode 0700; looking for another";
    const QString qtFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (isPrivateFolder(qtFolder))
        return qtFolder;
    // The home folder is the user's own: a folder made there is found again by every start.
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(cache))
        cache = QDir::homePath() + QStringLiteral("/.cache");
    const QString own = cache + QStringLiteral("/dnivo-runtime");
    QDir().mkpath(cache);
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    if (isPrivateFolder(own))
        return own;
    qCWarning(lcInstance) << "no runtime folder of the user's own (tried" << own << "too)";
    return {};
}

// The lock's and the socket's name for this display: "dnivo-:0" becomes "dnivo-_0".
QString instanceName(const QString& suffix)
{
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("WAYLAND_DISPLAY");
    for (QChar& c : display)
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return QStringLiteral("/dnivo-") + display + suffix;
}

// Opens the lock file without following a link planted in its place, and makes sure that the
// file locked is the one the name stands for (another start may replace a stray entry at the
// same moment). Gives the descriptor, locked (locked = true) or held by another instance.
int openLock(const QByteArray& path, bool& locked)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
        if (fd < 0) {
            if (errno != ELOOP) {
                qCWarning(lcInstance) << "cannot open the lock" << path << ":" << std::strerror(errno);
                return -1;
            }
            // Not ours to follow: the entry goes, and a real file takes its place.
            qCWarning(lcInstance) << "the lock" << path << "is a symbolic link; replacing it";
            ::unlink(path.constData());
            continue;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            qCWarning(lcInstance) << "the lock" << path << "is no regular file";
            ::close(fd);
            return -1;
        }
        locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (!locked && errno != EWOULDBLOCK) {
            qCWarning(lcInstance) << "cannot lock" << path << ":" << std::strerror(errno);
            ::close(fd);
            return -1;
        }
        struct stat named {};
        if (::lstat(path.constData(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            return fd;
        ::close(fd); // replaced under us: once more
    }
    return -1;
}

bool peerIsThisUser(int socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(signalPipe[1], &c, 1);
}

} // namespace

void ChooseWindowSystem()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

namespace {
// The socket this instance listens at; removed on the way out while the lock is still held,
// so it never removes a later instance's socket.
char listeningAt[sizeof(sockaddr_un::sun_path)] = {};

void removeSocket()
{
    if (listeningAt[0])
        ::unlink(listeningAt);
    listeningAt[0] = '\0';
}
} // namespace

SingleInstance::~SingleInstance()
{
    removeSocket();
    if (lock_ >= 0)
        ::close(lock_); // the lock goes with it
}

bool SingleInstance::claim()
{
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return true; // nowhere private to keep a lock: run, unguarded (a second icon beats none)
    const QByteArray socketPath = QFile::encodeName(folder + instanceName(QStringLiteral(".socket")));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(socketPath.size()) >= sizeof address.sun_path) {
        qCWarning(lcInstance) << "runtime folder too deep to name a socket in:" << socketPath;
        return true;
    }
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));

    bool locked = false;
    lock_ = openLock(QFile::encodeName(folder + instanceName(QStringLiteral(".lock"))), locked);
    // Without a lock to be had the program still runs: a second icon beats none.
    if (lock_ < 0)
        return true;
    if (locked) {
        listen(address);
        return true;
    }
    // The running instance may be starting still: it listens within moments.
    for (int attempt = 0; attempt < 30; ++attempt) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::write(fd, "show\n", 5) == 5) {
            ::close(fd);
            qCDebug(lcInstance) << "asked the running instance to show its window";
            return false;
        }
        if (fd >= 0)
            ::close(fd);
        QThread::msleep(100);
    }
    qCWarning(lcInstance) << "the running instance did not answer at" << socketPath << "; this start ends";
    return false;
}

void SingleInstance::listen(const sockaddr_un& address)
{
    // A socket left by an instance that was killed is in the way: the lock says it is ours.
    ::unlink(address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const mode_t mask = ::umask(0077); // the user's alone
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(mask);
    if (!bound || ::listen(fd, 16) != 0) {
        qCWarning(lcInstance) << "cannot listen at" << address.sun_path << ":" << std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return;
    }
    std::memcpy(listeningAt, address.sun_path, sizeof listeningAt);
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, fd] {
        for (;;) {
            const int peer = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (peer < 0)
                return;
            // Only the same user may ask.
            if (peerIsThisUser(peer))
                serve(peer);
            else
                ::close(peer);
        }
    });
}

void SingleInstance::serve(int peer)
{
    // Read when the client writes, never waiting for it: a client that says nothing costs a
    // descriptor until its time is up, never the user-interface thread. The oldest of too
    // many silent clients gives way: a real start says its word at once.
    constexpr int kMaxClients = 16;
    constexpr int kClientMs = 2000;
    const QList<QSocketNotifier*> waiting =
        findChildren<QSocketNotifier*>(QStringLiteral("client"), Qt::FindDirectChildrenOnly);
    if (waiting.size() >= kMaxClients)
        delete waiting.first();

    auto* client = new QSocketNotifier(peer, QSocketNotifier::Read, this);
    client->setObjectName(QStringLiteral("client"));
    connect(client, &QObject::destroyed, [peer] { ::close(peer); });
    const auto done = [client] {
        if (!client->isEnabled())
            return;
        client->setEnabled(false);
        client->setObjectName(QString());
        client->deleteLater();
    };
    auto request = std::make_shared<QByteArray>();
    connect(client, &QSocketNotifier::activated, this, [this, done, peer, request] {
        char buffer[8];
        const auto n = ::read(peer, buffer, sizeof buffer);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (n > 0) {
            request->append(buffer, n);
            if (request->size() < 5 && !request->contains('\n'))
                return; // the rest follows
        }
        if (request->startsWith("show"))
            emit anotherStart();
        done();
    });
    QTimer::singleShot(kClientMs, client, done);
}

void OnTerminationRequest(QObject* context, std::function<void()> handler)
{
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [notifier, handler = std::move(handler)] {
        char c;
        [[maybe_unused]] const auto n = ::read(signalPipe[0], &c, 1);
        notifier->setEnabled(false);
        handler();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &action, nullptr);
}

void EndProcessNow()
{
    // What was asked of the X server (the icon's removal) must reach it first.
    if (xcb_connection_t* c = xcbConnection())
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // a round trip
    removeSocket();
    std::_Exit(0);
}
