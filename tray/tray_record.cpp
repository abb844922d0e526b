/*
 * Fills the shell tray record for one window and icon, asking for notifications as WM_MOUSEMOVE
 * with a blank-padded "Dnivo" tip.
 */
#include "tray_record.h"

#include <cstring>

NOTIFYICONDATA MakeTrayRecord(HWND hWnd, HICON hIcon)
{
    NOTIFYICONDATA record{};
    record.cbSize = 88;
    record.hWnd = hWnd;
    record.uID = 1;
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record.uCallbackMessage = WM_MOUSEMOVE;
    record.hIcon = hIcon;
    // "Dnivo", one NUL, then blanks to the end.
    std::memset(record.szTip, ' ', sizeof record.szTip);
    std::memcpy(record.szTip, "Dnivo", 6);
    return record;
}
