// Posts the tray icon's callback message to the clock window, as the shell does when the
// pointer moves over the icon or a button goes up on it: message 512 with the icon's
// identifier 1 in wParam and the mouse message in the low word of lParam.
//   post_tray MESSAGE     512 pointer over, 514 left button up, 517 right button up
// Exit status 0 when the message was posted.
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fputs("usage: post_tray MESSAGE\n", stderr);
        return 2;
    }
    const auto message = static_cast<WORD>(std::wcstoul(argv[1], nullptr, 10));
    HWND clock = FindWindowW(L"Dnivo.ToolWindow", L"Dnivo");
    if (!clock) {
        std::fputs("post_tray: no clock window\n", stderr);
        return 1;
    }
    return PostMessageW(clock, 512, 1, MAKELPARAM(message, 0)) ? 0 : 1;
}
