#pragma once

#include "platform/window.h"

#include <QtGlobal>

class QIcon;

// The notification area, under the names the program uses.
using HICON = const QIcon*;

constexpr quint32 NIM_ADD = 0;
constexpr quint32 NIM_MODIFY = 1;
constexpr quint32 NIM_DELETE = 2;
constexpr quint32 NIF_MESSAGE = 1;
constexpr quint32 NIF_ICON = 2;
constexpr quint32 NIF_TIP = 4;

// Mouse messages as the tray reports them in the place of a mouse-move's x coordinate.
constexpr quint32 WM_MOUSEMOVE = 512;
constexpr quint32 WM_LBUTTONDOWN = 513;
constexpr quint32 WM_LBUTTONUP = 514;
constexpr quint32 WM_LBUTTONDBLCLK = 515;
constexpr quint32 WM_RBUTTONDOWN = 516;
constexpr quint32 WM_RBUTTONUP = 517;
constexpr quint32 WM_RBUTTONDBLCLK = 518;
constexpr quint32 WM_MBUTTONDOWN = 519;
constexpr quint32 WM_MBUTTONUP = 520;
constexpr quint32 WM_MBUTTONDBLCLK = 521;

struct NOTIFYICONDATA {
    quint32 cbSize;
    HWND hWnd;
    quint32 uID;
    quint32 uFlags;
    quint32 uCallbackMessage;
    HICON hIcon;
    char szTip[64];
};

// Adds, changes or removes the icon of (hWnd, uID). The icon's mouse activity reaches hWnd
// as mouse-move events whose x, in pixels, is the mouse message. The icon stays docked
// while the program runs: it docks again whenever a tray host appears.
bool Shell_NotifyIconA(quint32 dwMessage, NOTIFYICONDATA* lpData);
