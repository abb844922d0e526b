/*
 * Windows command buttons, option buttons and check boxes as BUTTON child windows. Button turns
 * BN_CLICKED into the clicked hook, then the Click handler. Option groups are kept by hand:
 * options are found among a container's children by class and button type, setValue clears the
 * others, and FixTabStops runs after each creation, click and set. Command buttons own their font
 * and tooltip window, and take a screen-reader name from the tip.
 */
#include "platform/windows/controls.h"

#include <commctrl.h>
#include <initguid.h> // the accessibility GUIDs defined here
#include <oleacc.h>

namespace wui {
namespace {

// A null handle is no option, which optionButton relies on for an empty container.
bool IsOption(HWND hwnd)
{
    wchar_t name[16];
    return hwnd && GetClassNameW(hwnd, name, 16) && lstrcmpiW(name, L"Button") == 0 &&
           (GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

// The options of one container are one group: only the chosen one (the first while none is)
// is a Tab stop, so Tab enters the group at its choice and the arrows move within it.
void FixTabStops(HWND container)
{
    std::vector<HWND> options;
    for (HWND child = GetWindow(container, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsOption(child))
            options.push_back(child);
    // With none checked, the first option in sibling order keeps the stop; with several checked,
    // the last checked one wins.
    HWND stop = options.empty() ? nullptr : options.front();
    for (HWND option : options)
        if (SendMessageW(option, BM_GETCHECK, 0, 0) == BST_CHECKED)
            stop = option;
    for (HWND option : options) {
        const LONG_PTR style = GetWindowLongPtrW(option, GWL_STYLE);
        SetWindowLongPtrW(option, GWL_STYLE, option == stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

// A name for screen readers other than the window's text (a button captioned "X").
void SetAccessibleName(HWND hwnd, const std::wstring& name)
{
    // Made once, on the first call. A thread already in another COM mode (RPC_E_CHANGED_MODE)
    // still tries to create the service; a null result leaves every later call without a name.
    static IAccPropServices* const services = [] {
        IAccPropServices* found = nullptr;
        const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (SUCCEEDED(init) || init == RPC_E_CHANGED_MODE)
            CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                             reinterpret_cast<void**>(&found));
        return found;
    }();
    if (services)
        services->SetHwndPropStr(hwnd, DWORD(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, name.c_str());
}

template <typename Interface> class Button : public Control<Interface> {
public:
    void notify(int code) override
    {
        if (code != BN_CLICKED)
            return;
        // clicked runs first, so an option's Tab stop has moved before the handler looks.
        clicked();
        // The copy keeps the function alive if the handler replaces or clears Click while it runs.
        const auto click = this->Click;
        if (click)
            click();
    }

protected:
    virtual void clicked() {}
};

class CommandButton final : public Button<ui::CommandButton> {
public:
    ~CommandButton() override
    {
        // The button is destroyed before its font is deleted, so it never holds a deleted font.
        if (tip_)
            DestroyWindow(tip_);
        if (hwnd_)
            DestroyWindow(hwnd_);
        if (font_)
            DeleteObject(font_);
    }

    void notify(int code) override
    {
        // These codes arrive only because commandButton sets BS_NOTIFY.
        if (code == BN_SETFOCUS || code == BN_KILLFOCUS)
            ButtonFocusMoved(hwnd_, code == BN_SETFOCUS);
        else
            Button::notify(code);
    }

    void setFont(const ui::Font& font) override
    {
        chosen_ = font;
        rescaled(DpiOf(hwnd_));
    }
    // Without a chosen font the button gets DialogFont for this dpi. The old font is deleted only
    // after WM_SETFONT has moved the button off it.
    void rescaled(UINT dpi) override
    {
        const HFONT old = font_;
        font_ = chosen_ ? MakeFont(*chosen_, dpi) : nullptr;
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_ ? font_ : DialogFont(dpi)), TRUE);
        if (old)
            DeleteObject(old);
    }

    void setToolTip(std::u16string_view tip) override
    {
        // The tooltip is made on the first call, owned by the button's top-level window; later
        // calls reuse it.
        if (!tip_) {
            tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                   GetAncestor(hwnd_, GA_ROOT), nullptr, GetModuleHandleW(nullptr), nullptr);
        }
        text_ = Wide(tip);
        TTTOOLINFOW info{};
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        // With TTF_IDISHWND the tool is the whole button, named by its handle. TTF_SUBCLASS lets
        // the tooltip watch the button's mouse itself.
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = GetParent(hwnd_);
        info.uId = reinterpret_cast<UINT_PTR>(hwnd_);
        info.lpszText = text_.data();
        // A failed add leaves added_ false, so the next call tries to add again.
        if (added_)
            SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
        else
            added_ = SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
        SetAccessibleName(hwnd_, text_);
    }

private:
    std::optional<ui::Font> chosen_;
    HFONT font_ = nullptr;
    HWND tip_ = nullptr;
    bool added_ = false;
    std::wstring text_;
};

class OptionButton final : public Button<ui::OptionButton> {
public:
    bool value() const override { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // Sibling options are cleared here. Setting false can leave none chosen, and then the first
    // option takes the Tab stop.
    void setValue(bool chosen) override
    {
        const HWND container = GetParent(hwnd_);
        if (chosen)
            for (HWND child = GetWindow(container, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                if (child != hwnd_ && IsOption(child))
                    SendMessageW(child, BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessageW(hwnd_, BM_SETCHECK, chosen ? BST_CHECKED : BST_UNCHECKED, 0);
        FixTabStops(container);
    }

private:
    // An auto radio button has already moved the check on a click, so only the Tab stop needs
    // following.
    void clicked() override { FixTabStops(GetParent(hwnd_)); }
};

class CheckBox final : public Button<ui::CheckBox> {
public:
    bool value() const override { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void setValue(bool ticked) override
    {
        SendMessageW(hwnd_, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
};

template <typename T>
std::unique_ptr<T> Make(ui::Container& parent, std::u16string_view text, DWORD style, ui::Place place)
{
    auto control = std::make_unique<T>();
    // When MakeChild gives no window, the control is still returned, never attached.
    if (const HWND hwnd = MakeChild(L"BUTTON", text, style, 0, parent, place))
        control->attach(hwnd);
    return control;
}

} // namespace

std::unique_ptr<ui::CommandButton> Toolkit::commandButton(ui::Container& parent, std::string_view,
                                                          std::u16string_view text, ui::Place place)
{
    // WS_GROUP ends any run of options before the button, so the arrow keys stop at it.
    return Make<CommandButton>(parent, text, BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP | WS_GROUP, place);
}

std::unique_ptr<ui::OptionButton> Toolkit::optionButton(ui::Container& parent, std::string_view,
                                                        std::u16string_view text, ui::Place place)
{
    // A run of options in a container is one group: the first one starts it, and every other
    // control starts a group of its own, which ends it.
    const HWND first = GetWindow(HwndOf(parent), GW_CHILD);
    // This is the container's last child in sibling order. For example, after Label then Option A,
    // a new option joins A's group. After Option A then Label, it starts a new group.
    const HWND last = first ? GetWindow(first, GW_HWNDLAST) : nullptr;
    const DWORD group = IsOption(last) ? 0 : WS_GROUP;
    auto option = Make<OptionButton>(parent, text, BS_AUTORADIOBUTTON | group, place);
    // The new option is made without WS_TABSTOP. It gets the stop only if no option comes before
    // it.
    FixTabStops(HwndOf(parent));
    return option;
}

std::unique_ptr<ui::CheckBox> Toolkit::checkBox(ui::Container& parent, std::string_view, std::u16string_view text,
                                                ui::Place place)
{
    return Make<CheckBox>(parent, text, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, place);
}

} // namespace wui
