#pragma once

namespace ui {
class Window;
}

// Window placement and activation under the system's names, the same on every system. They
// live in a namespace of their own: Windows' headers define the same names as macros, and
// Windows' implementation of these calls includes both.
namespace api {

// A window of the system's, as the system knows it.
struct HWND__;
using HWND = HWND__*;

// The system's window behind one of the toolkit's windows.
HWND WindowHandle(const ui::Window& window);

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

// The primary screen, in twips, and twips per pixel.
double ScreenWidthTwips();
double ScreenHeightTwips();
double TwipsPerPixelX();
double TwipsPerPixelY();

} // namespace api
