#include "platform/session.h"

#include "platform/linux/xcb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

// The user's runtime folder: $XDG_RUNTIME_DIR, else the one Qt makes (private to the user).
QString runtimeFolder()
{
    const QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(dir) && QFileInfo(dir).isDir())
        return dir;
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// The lock's and the socket's path for this display: "dnivo-:0" becomes "dnivo-_0".
QString instancePath(const QString& suffix)
{
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("WAYLAND_DISPLAY");
    for (QChar& c : display)
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return runtimeFolder() + QStringLiteral("/dnivo-") + display + suffix;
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

SingleInstance::~SingleInstance()
{
    if (lock_ >= 0)
        ::close(lock_); // the lock goes with it
}

bool SingleInstance::claim()
{
    const QByteArray socketPath = QFile::encodeName(instancePath(QStringLiteral(".socket")));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(socketPath.size()) >= sizeof address.sun_path)
        return true; // a runtime folder too deep to name a socket in: run, unguarded
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));

    lock_ = ::open(QFile::encodeName(instancePath(QStringLiteral(".lock"))).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                   0600);
    // Without a lock to be had the program still runs: a second icon beats none.
    if (lock_ < 0 || ::flock(lock_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
        listen(address);
        return true;
    }
    // The running instance may be starting still: it listens within moments.
    for (int attempt = 0; attempt < 30; ++attempt) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            [[maybe_unused]] const auto n = ::write(fd, "show\n", 5);
            ::close(fd);
            return false;
        }
        if (fd >= 0)
            ::close(fd);
        QThread::msleep(100);
    }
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
    if (!bound || ::listen(fd, 4) != 0) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, fd] {
        for (;;) {
            const int peer = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer < 0)
                return;
            // Only the same user may ask; the few bytes follow the connection at once.
            char request[8] = {};
            pollfd wait{peer, POLLIN, 0};
            if (peerIsThisUser(peer) && ::poll(&wait, 1, 500) == 1 && ::read(peer, request, sizeof request - 1) > 0 &&
                std::strncmp(request, "show", 4) == 0)
                emit anotherStart();
            ::close(peer);
        }
    });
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
    std::_Exit(0);
}
