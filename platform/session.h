#pragma once

#include <functional>

class QObject;

// Calls handler on the user-interface thread when the system asks the program to end
// (SIGTERM, SIGINT or SIGHUP on Linux).
void OnTerminationRequest(QObject* context, std::function<void()> handler);

// Ends the process at once: no window is closed, nothing else runs.
[[noreturn]] void EndProcessNow();
