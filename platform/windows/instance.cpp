#include "platform/windows/instance.h"

#include <windows.h>

#include <string>

namespace {

void LogFailure(const wchar_t* what)
{
    OutputDebugStringW(
        (L"dnivo.instance: " + std::wstring(what) + L": error " + std::to_wstring(GetLastError()) + L"\n").c_str());
}

} // namespace

bool ClaimInstance()
{
    // In the session's namespace: another user's session runs its own instance. The handle is
    // never closed; the system frees the mutex when the process ends.
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, L"Local\\Dnivo.Instance");
    if (!mutex) {
        // Without the lock the program still runs: better two icons than none.
        LogFailure(L"cannot make the instance lock");
        return true;
    }
    return GetLastError() != ERROR_ALREADY_EXISTS;
}

bool WakeFirstInstance()
{
    const UINT message = RegisterWindowMessageW(kAnotherStartMessage);
    // The first instance may still be starting: its window comes within its start-up.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (const HWND window = FindWindowW(L"Dnivo.ToolWindow", L"Dnivo")) {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            // This start is the user's own act: the first may take the focus for it.
            AllowSetForegroundWindow(process);
            if (PostMessageW(window, message, 0, 0))
                return true;
            LogFailure(L"cannot reach the running instance");
            return false;
        }
        Sleep(100);
    }
    LogFailure(L"the running instance has no window");
    return false;
}
