#pragma once

#include "platform/window.h"

#include <array>
#include <cstdint>

// The notification area under the system's names (in their own namespace, as the window's).
namespace api {

// An icon of the system's.
struct HICON__;
using HICON = HICON__*;

constexpr std::uint32_t NIM_ADD = 0;
constexpr std::uint32_t NIM_MODIFY = 1;
constexpr std::uint32_t NIM_DELETE = 2;
constexpr std::uint32_t NIF_MESSAGE = 1;
constexpr std::uint32_t NIF_ICON = 2;
constexpr std::uint32_t NIF_TIP = 4;

// Mouse messages as the tray reports them in the place of a mouse-move's x coordinate.
constexpr std::uint32_t WM_MOUSEMOVE = 512;
constexpr std::uint32_t WM_LBUTTONDOWN = 513;
constexpr std::uint32_t WM_LBUTTONUP = 514;
constexpr std::uint32_t WM_LBUTTONDBLCLK = 515;
constexpr std::uint32_t WM_RBUTTONDOWN = 516;
constexpr std::uint32_t WM_RBUTTONUP = 517;
constexpr std::uint32_t WM_RBUTTONDBLCLK = 518;
constexpr std::uint32_t WM_MBUTTONDOWN = 519;
constexpr std::uint32_t WM_MBUTTONUP = 520;
constexpr std::uint32_t WM_MBUTTONDBLCLK = 521;

// The tray record as the program fills it. Each system's call hands the shell its own
// record (on 64-bit Windows a larger one than cbSize says).
struct NOTIFYICONDATA {
    std::uint32_t cbSize;
    HWND hWnd;
    std::uint32_t uID;
    std::uint32_t uFlags;
    std::uint32_t uCallbackMessage;
    HICON hIcon;
    char16_t szTip[64];
};

// Adds, changes or removes the icon of (hWnd, uID). The icon's mouse activity reaches hWnd
// as mouse-move events whose x, in pixels, is the mouse message. The icon stays docked
// while the program runs: it docks again whenever a tray (a shell) appears.
bool Shell_NotifyIcon(std::uint32_t dwMessage, NOTIFYICONDATA* lpData);

// The 31 day icons: element i shows the day number i + 1, drawn for the tray's icon size
// and the screen's density. They live as long as the program.
std::array<HICON, 31> DayIcons();

} // namespace api
