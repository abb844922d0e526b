#pragma once

// What the program around the forms needs of the Win32 toolkit beyond ui::SystemToolkit().

#include <windows.h>

#include <functional>

// The message being handled now is the user's own act (a click on the tray icon): until it
// is handled, SetForegroundWindow may bring one of the program's windows to the front.
void NoteUserAct();

// Runs the program's messages until WM_QUIT, whose code it returns: the dialogs' keyboard
// (Tab, arrows, Enter, Escape) and the clock window's key preview come before the controls.
int RunMessageLoop();

// One message as the loop handles it; false for a message that was used up before it
// reached its window (a dialog's key, a key the preview swallowed).
bool HandleMessage(MSG& msg);

// The clock window (the toolkit's tool window), when it receives the registered message of
// this name, calls handler (L"TaskbarCreated", broadcast to every top-level window, and
// L"Dnivo.AnotherStart"): once, however many of the program's windows are open.
void OnRegisteredMessage(const wchar_t* name, std::function<void(WPARAM, LPARAM)> handler);
