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

// Raises and activates the window, but only in answer to the user's own click or key on
// one of the program's windows or its tray icon; otherwise it does nothing and returns false.
bool SetForegroundWindow(HWND hWnd);

// The user's own act outside the program's windows (a click on its item in another
// program's tray, starting the program again): SetForegroundWindow may answer it.
void NoteUserAct();

// Marks a frameless top-level window as a tool that stays above others and keeps out of
// the task bar and pager. Call before every map (from showEvent): some window managers
// clear these states on unmap.
void MarkTopmostToolWindow(HWND hWnd);

// Tells the window manager that the user may move and close the window, nothing else
// (no resizing, minimising or maximising). Call before every map, as above.
void AllowOnlyMoveAndClose(HWND hWnd);

// The primary screen, in twips, and twips per pixel.
double ScreenWidthTwips();
double ScreenHeightTwips();
double TwipsPerPixelX();
double TwipsPerPixelY();
