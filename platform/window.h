#pragma once

class QWidget;

// Window placement and activation under the names the program uses.
using HWND = QWidget*;

constexpr int HWND_TOPMOST = -1;
constexpr unsigned SWP_NOACTIVATE = 0x0010;
constexpr unsigned SWP_SHOWWINDOW = 0x0040;

// Places a top-level window at x, y with size cx, cy (pixels); HWND_TOPMOST keeps it
// above ordinary windows; SWP_SHOWWINDOW shows it, SWP_NOACTIVATE without taking the focus.
bool SetWindowPos(HWND hWnd, int hWndInsertAfter, int X, int Y, int cx, int cy, unsigned uFlags);

// A window's outer rectangle on the screen, in pixels; right and bottom lie just outside it.
struct RECT {
    int left;
    int top;
    int right;
    int bottom;
};

// Where the window really is, as the window system has it: a window manager may have moved
// it from where the program put it. False when the window system cannot tell.
bool GetWindowRect(HWND hWnd, RECT* lpRect);

// Raises and activates the window, but only in answer to the user's own click or key on
// one of the program's windows or its tray icon, while that event is handled; otherwise
// (a hover, however soon after a click) it does nothing and returns false.
bool SetForegroundWindow(HWND hWnd);

// The user's own act outside the program's windows (a click on its item in another
// program's tray, starting the program again): SetForegroundWindow may answer it until
// control returns to the event loop.
void NoteUserAct();

// Whether the window's next show leaves the focus where it is; holds for a window whose
// native window exists already, under any window manager.
void ShowWithoutActivating(HWND hWnd, bool without);

// Marks a frameless top-level window as a tool that stays above others and keeps out of
// the task bar and pager. Call before every map (from showEvent): some window managers
// clear these states on unmap.
void MarkTopmostToolWindow(HWND hWnd);

// Tells the window manager that the user may move and close the window, nothing else
// (no resizing, minimising or maximising). Call before every map, as above.
void AllowOnlyMoveAndClose(HWND hWnd);

// What a control is to assistive technologies where the toolkit cannot tell by itself
// (a plain widget reads as blank space). Set before the control is first shown.
enum class ControlRole { Window, Picture, TitleBar, Group };
void SetControlRole(HWND control, ControlRole role);

// The primary screen, in twips, and twips per pixel.
double ScreenWidthTwips();
double ScreenHeightTwips();
double TwipsPerPixelX();
double TwipsPerPixelY();
