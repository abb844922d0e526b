/*
 * Modeless dialogs for the toolkit. Each Dialog is a surface window of the dialog class, sized
 * from twips at its owner's density and placed either where asked or centred on the owner's
 * monitor. Keys go through the dialog manager in preview, and Enter and Escape come back as
 * commands that handle turns into clicks on the right button. Closing only hides the window and
 * posts a message, so Unload runs later. Push buttons report focus changes through
 * ButtonFocusMoved.
 */
#include "platform/windows/controls.h"

namespace wui {
namespace {

constexpr UINT kUnloadMessage = WM_APP + 1;

bool IsPushButton(HWND hwnd)
{
    wchar_t name[16];
    if (!hwnd || !GetClassNameW(hwnd, name, 16) || lstrcmpiW(name, L"Button") != 0)
        return false;
    // Only the two push-button types count, because check boxes and option buttons are of the
    // Button class too.
    const LONG_PTR type = GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// A modeless dialog, owned and kept above its owner; its keyboard is the dialog manager's
// (IsDialogMessage): Tab, arrows within a group, Enter, Escape.
class Dialog final : public Control<ui::Dialog, TopLevel> {
public:
    Dialog(HWND owner, std::u16string_view caption, ui::Place place, bool centred)
    {
        const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
        const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
        const UINT dpi = DpiOf(owner);
        // The client size in twips becomes pixels at the owner's density and then grows by the
        // caption and frame. For example, 4500 twips is 300 program pixels, which is 450 pixels of
        // client at 144 dpi.
        RECT outer{0, 0, TwipsToPx(place.width, dpi), TwipsToPx(place.height, dpi)};
        AdjustWindowRectExForDpi(&outer, style, FALSE, exStyle, dpi);
        const int width = outer.right - outer.left;
        const int height = outer.bottom - outer.top;
        int left = TwipsToPx(place.left, DpiOf(nullptr));
        int top = TwipsToPx(place.top, DpiOf(nullptr));
        if (centred) {
            MONITORINFO monitor{};
            monitor.cbSize = sizeof(monitor);
            GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
            // On a monitor 1920 pixels wide, a window 450 wide gets left = (0 + 1920 - 450) / 2 =
            // 735.
            left = (monitor.rcMonitor.left + monitor.rcMonitor.right - width) / 2;
            top = (monitor.rcMonitor.top + monitor.rcMonitor.bottom - height) / 2;
        }
        if (!CreateWindowExW(exStyle, kDialogClass, Wide(caption).c_str(), style, left, top, width, height, owner,
                             nullptr, GetModuleHandleW(nullptr), static_cast<Surface*>(this)))
            LogFailure(L"no dialog window");
        // It came up on a screen of another density than its owner's: its size for that one.
        const UINT actual = hwnd_ ? DpiOf(hwnd_) : dpi;
        // When hwnd_ is null, actual equals dpi, so a window that was never made is not resized.
        if (actual != dpi) {
            RECT resized{0, 0, TwipsToPx(place.width, actual), TwipsToPx(place.height, actual)};
            AdjustWindowRectExForDpi(&resized, style, FALSE, exStyle, actual);
            SetWindowPos(hwnd_, nullptr, 0, 0, resized.right - resized.left, resized.bottom - resized.top,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    std::u16string caption() const override { return TextOf(hwnd_); }
    void setDefaultButton(ui::CommandButton& button) override
    {
        default_ = HwndOf(button);
        // BS_NOTIFY goes with the new type so the button keeps sending its focus notifications,
        // and TRUE repaints it at once.
        SendMessageW(default_, BM_SETSTYLE, BS_DEFPUSHBUTTON | BS_NOTIFY, TRUE);
    }
    void setCancelButton(ui::CommandButton& button) override { cancel_ = HwndOf(button); }
    void close() override
    {
        ShowWindow(hwnd_, SW_HIDE);
        // Unload may destroy this object: it comes once the closing handler has returned.
        PostMessageW(hwnd_, kUnloadMessage, 0, 0);
    }

    bool preview(MSG& msg) override { return IsDialogMessageW(hwnd_, &msg); }

    // The focused push button looks like the default one, as Enter presses it.
    void focusMoved(HWND button, bool focused)
    {
        // Nothing changes without a default button or when the default itself moves. If another
        // button gains the focus, it takes the default look and the default loses it, and this is
        // reversed when the focus leaves.
        if (!default_ || button == default_)
            return;
        SendMessageW(button, BM_SETSTYLE, (focused ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | BS_NOTIFY, TRUE);
        SendMessageW(default_, BM_SETSTYLE, (focused ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON) | BS_NOTIFY, TRUE);
    }

    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        bool handled = false;
        const LRESULT result = handleTopLevel(msg, wParam, lParam, handled);
        if (handled)
            return result;
        switch (msg) {
        case DM_GETDEFID: {
            // Enter: the focused command button, else the default one.
            const HWND focus = GetFocus();
            const HWND button = IsPushButton(focus) && IsChild(hwnd_, focus) ? focus : default_;
            // A disabled or missing button gives 0, meaning no default id. Otherwise the result is
            // its id with DC_HASDEFID.
            if (button && IsWindowEnabled(button))
                return MAKELRESULT(GetDlgCtrlID(button), DC_HASDEFID);
            return 0;
        }
        case WM_COMMAND:
            // A command carrying a window handle is a control's own notification and goes on to
            // Surface::handle. One without a handle comes from the dialog manager, as for Enter or
            // Escape.
            if (lParam)
                break;
            // Other ids are looked up among the children and clicked, and an id that no child has
            // is ignored.
            if (LOWORD(wParam) == IDCANCEL)
                pressCancel();
            else if (const HWND button = findById(LOWORD(wParam)))
                if (Native* control = NativeOf(button))
                    control->notify(BN_CLICKED);
            return 0;
        case WM_DPICHANGED: {
            // Moved to a screen of another density: the suggested place, controls anew.
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            // HIWORD(wParam) is the new density, and the controls are placed for it only after the
            // window has its new size.
            Rescale(hwnd_, HIWORD(wParam));
            return 0;
        }
        case WM_CLOSE:
            pressCancel(); // the close box is the cancel button
            return 0;
        case kUnloadMessage: {
            // Unload is copied first so that the function being run survives in the local if the
            // call destroys this object.
            const auto unload = Unload;
            if (unload)
                unload(); // may destroy this object
            return 0;
        }
        default:
            break;
        }
        return Surface::handle(msg, wParam, lParam);
    }

private:
    void pressCancel()
    {
        // Escape and the close box do nothing while there is no cancel button or while it is
        // disabled.
        if (!cancel_ || !IsWindowEnabled(cancel_))
            return;
        if (Native* control = NativeOf(cancel_))
            control->notify(BN_CLICKED);
    }

    HWND findById(int id) const
    {
        struct Search {
            int id;
            HWND found;
        } search{id, nullptr};
        // EnumChildWindows visits every descendant. Returning FALSE stops at the first match, and
        // null means that no child has the id.
        EnumChildWindows(
            hwnd_,
            [](HWND child, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                if (GetDlgCtrlID(child) != s->id)
                    return TRUE;
                s->found = child;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    HWND default_ = nullptr;
    HWND cancel_ = nullptr;
};

} // namespace

void ButtonFocusMoved(HWND button, bool focused)
{
    // Only buttons inside these dialogs react. For other top-level windows the cast gives null.
    if (auto* dialog = dynamic_cast<Dialog*>(TopLevelOf(button)))
        dialog->focusMoved(button, focused);
}

std::unique_ptr<ui::Dialog> Toolkit::dialog(ui::Window* owner, std::string_view, std::u16string_view caption,
                                            ui::Place place, ui::Dialog::StartUpPosition position)
{
    RegisterClasses();
    // Without an owner window the dialog is owned by the hidden window, and the name is unused.
    const HWND ownerHwnd = owner && HwndOf(*owner) ? HwndOf(*owner) : HiddenOwner();
    return std::make_unique<Dialog>(ownerHwnd, caption, place, position == ui::Dialog::StartUpPosition::CenterScreen);
}

} // namespace wui
