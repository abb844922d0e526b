#pragma once

#include <QObject>

#include <functional>

struct sockaddr_un;

// Chooses the window system before the application object exists: in a Wayland session
// that also has an X display the program runs on X, where its hover icon, its place and
// keep-above work. An explicit choice (QT_QPA_PLATFORM) is left alone.
void ChooseWindowSystem();

// Calls handler on the user-interface thread when the system asks the program to end
// (SIGTERM, SIGINT or SIGHUP on Linux).
void OnTerminationRequest(QObject* context, std::function<void()> handler);

// Ends the process at once: no window is closed, nothing else runs.
[[noreturn]] void EndProcessNow();

// One instance for a user on one display. claim() takes the lock in the user's runtime
// folder (freed by the system when its holder ends, however it ends) and listens for later
// starts; while another instance holds it, claim() asks that one to show its window and
// gives false.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    bool claim();

signals:
    // Another start in this session asked for the clock window.
    void anotherStart();

private:
    void listen(const sockaddr_un& address);
    // Reads one later start's request without blocking.
    void serve(int peer);

    int lock_ = -1;
};
