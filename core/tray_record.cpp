/*
 * Builds the record that the clock window hands to the shell to add, change and remove its tray
 * icon, zero-filled before its fields are set.
 */
#include "tray_record.h"

#include <algorithm>
#include <string_view>

api::NOTIFYICONDATA MakeTrayRecord(api::HWND hWnd, api::HICON hIcon)
{
    api::NOTIFYICONDATA record{};
    record.cbSize = 88;
    record.hWnd = hWnd;
    record.uID = 1;
    record.uFlags = api::NIF_MESSAGE | api::NIF_ICON | api::NIF_TIP;
    record.uCallbackMessage = api::WM_MOUSEMOVE;
    record.hIcon = hIcon;
    // "Dnivo", one NUL, then blanks to the end.
    std::fill(std::begin(record.szTip), std::end(record.szTip), u' ');
    // The explicit length keeps the NUL inside the view, so the copy writes it too.
    constexpr std::u16string_view tip(u"Dnivo\0", 6);
    std::copy(tip.begin(), tip.end(), record.szTip);
    return record;
}
