#pragma once

// What the Qt side of the program does with its windows beyond the system-named calls of
// platform/window.h.

#include "platform/window.h"

class QWidget;

// The system's window is the widget itself.
inline QWidget* WidgetOfHandle(api::HWND hWnd)
{
    return reinterpret_cast<QWidget*>(hWnd);
}

inline api::HWND HandleOf(QWidget* widget)
{
    return reinterpret_cast<api::HWND>(widget);
}

// The user's own act outside the program's windows (a click on its item in another
// program's tray, starting the program): SetForegroundWindow may answer it until control
// returns to the event loop.
void NoteUserAct();

// Whether the event being handled is the user's own act (see SetForegroundWindow).
bool IsUserAct();

// Whether the window's next show leaves the focus where it is; holds for a window whose
// native window exists already, under any window manager.
void ShowWithoutActivating(QWidget* window, bool without);

// Marks a frameless top-level window as a tool that stays above others and keeps out of
// the task bar and pager. Call before every map (from showEvent): some window managers
// clear these states on unmap.
void MarkTopmostToolWindow(QWidget* window);

// Tells the window manager that the user may move and close the window, nothing else
// (no resizing, minimising or maximising). Call before every map, as above.
void AllowOnlyMoveAndClose(QWidget* window);

// What a control is to assistive technologies where the toolkit cannot tell by itself
// (a plain widget reads as blank space). Set before the control is first shown.
enum class ControlRole { Window, Picture, TitleBar, Group };
void SetControlRole(QWidget* control, ControlRole role);
