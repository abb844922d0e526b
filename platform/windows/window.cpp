// The system-named window calls of platform/window.h over the toolkit's windows.
#include "platform/windows/controls.h"

#include <cmath>

namespace {

// Windows' own calls, before the program's names of the same spelling hide its macros.
BOOL SystemSetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags)
{
    return SetWindowPos(hwnd, after, x, y, cx, cy, flags);
}
BOOL SystemGetWindowRect(HWND hwnd, RECT* rect)
{
    return GetWindowRect(hwnd, rect);
}
BOOL SystemSetForegroundWindow(HWND hwnd)
{
    return SetForegroundWindow(hwnd);
}
// The macro values are captured here because the #undef lines below remove HWND_TOPMOST,
// SWP_NOACTIVATE and SWP_SHOWWINDOW before platform/window.h brings in api names of the same
// spelling.
constexpr UINT kNoActivate = SWP_NOACTIVATE;
constexpr UINT kShowWindow = SWP_SHOWWINDOW;
const HWND kTopmost = HWND_TOPMOST;

} // namespace

#undef HWND_TOPMOST
#undef SWP_NOACTIVATE
#undef SWP_SHOWWINDOW

#include "platform/window.h"

namespace {

HWND Native(api::HWND hwnd)
{
    // The inverse of WindowHandle: api::HWND is only the native handle's bits under another type.
    return reinterpret_cast<HWND>(hwnd);
}

// The program's pixels are those of a 96-dpi screen; the system's, the screen's own.
int ToSystem(int pixels, UINT dpi)
{
    return wui::Scaled(pixels, dpi);
}
int ToProgram(int pixels, UINT dpi)
{
    // At 96 dpi the value passes unchanged with no floating-point rounding; otherwise, at 144 dpi,
    // 150 system pixels give 150 * 96 / 144 = 100 program pixels.
    return dpi == 96 ? pixels : int(std::nearbyint(pixels * 96.0 / dpi));
}

} // namespace

api::HWND api::WindowHandle(const ui::Window& window)
{
    return reinterpret_cast<api::HWND>(wui::HwndOf(window));
}

bool api::SetWindowPos(HWND hWnd, int hWndInsertAfter, int X, int Y, int cx, int cy, unsigned uFlags)
{
    const ::HWND hwnd = Native(hWnd);
    if (!IsWindow(hwnd))
        return false;
    // Position is converted with DpiOf(nullptr) and size with the window's own dpi; GetWindowRect
    // undoes the same split.
    const UINT system = wui::DpiOf(nullptr);
    const UINT own = wui::DpiOf(hwnd);
    // Only these two flags are carried over; any other bit of uFlags is dropped.
    UINT flags = 0;
    if (uFlags & api::SWP_NOACTIVATE)
        flags |= kNoActivate;
    if (uFlags & api::SWP_SHOWWINDOW)
        flags |= kShowWindow;
    // SetForegroundWindow was allowed while the window was hidden: it comes up active.
    wui::TopLevel* const window = dynamic_cast<wui::TopLevel*>(wui::NativeOf(hwnd));
    const bool activate = window && window->activateWhenShown && (flags & kShowWindow);
    if (activate)
        flags &= ~kNoActivate;
    // Only HWND_TOPMOST is passed on; any other insert-after value gives a null handle plus
    // SWP_NOZORDER, so the z-order stays as it is.
    const ::HWND after = hWndInsertAfter == api::HWND_TOPMOST ? kTopmost : nullptr;
    if (!after)
        flags |= SWP_NOZORDER;
    const bool done = SystemSetWindowPos(hwnd, after, ToSystem(X, system), ToSystem(Y, system), ToSystem(cx, own),
                                         ToSystem(cy, own), flags) != 0;
    if (done && window)
        window->placed({X, Y, X + cx, Y + cy});
    // The pending activation is used up once here, and the system call is made directly, so the
    // user-act check of api::SetForegroundWindow does not apply; its result is not used.
    if (activate) {
        window->activateWhenShown = false;
        SystemSetForegroundWindow(hwnd);
    }
    return done;
}

bool api::GetWindowRect(HWND hWnd, RECT* lpRect)
{
    ::RECT real;
    // A null lpRect or a failed system call returns false with lpRect untouched.
    if (!lpRect || !SystemGetWindowRect(Native(hWnd), &real))
        return false;
    const UINT system = wui::DpiOf(nullptr);
    const UINT own = wui::DpiOf(Native(hWnd));
    lpRect->left = ToProgram(real.left, system);
    lpRect->top = ToProgram(real.top, system);
    // Right and bottom come from the converted left plus the width converted at the window's dpi;
    // with both dpis at 144, left 300 and width 150 give left 200 and right 300.
    lpRect->right = lpRect->left + ToProgram(real.right - real.left, own);
    lpRect->bottom = lpRect->top + ToProgram(real.bottom - real.top, own);
    return true;
}

bool api::SetForegroundWindow(HWND hWnd)
{
    // Only in answer to the user's own act, as Windows itself asks.
    const ::HWND hwnd = Native(hWnd);
    if (!wui::UserActNow() || !IsWindow(hwnd))
        return false;
    // A hidden window reports success at once; only a TopLevel records the wish, any other window
    // is left as it is.
    if (!IsWindowVisible(hwnd)) {
        if (auto* window = dynamic_cast<wui::TopLevel*>(wui::NativeOf(hwnd)))
            window->activateWhenShown = true; // once it is shown
        return true;
    }
    return SystemSetForegroundWindow(hwnd) != 0;
}

double api::ScreenWidthTwips()
{
    // 15 twips per program pixel, as TwipsPerPixelX gives; 1920 system pixels at 96 dpi give 28800
    // twips.
    return ToProgram(GetSystemMetrics(SM_CXSCREEN), wui::DpiOf(nullptr)) * 15.0;
}

double api::ScreenHeightTwips()
{
    return ToProgram(GetSystemMetrics(SM_CYSCREEN), wui::DpiOf(nullptr)) * 15.0;
}

double api::TwipsPerPixelX()
{
    return 15.0;
}

double api::TwipsPerPixelY()
{
    return 15.0;
}
