#include "platform/windows/controls.h"

namespace wui {
namespace {

// A single-line EDIT that selects its whole text when it takes the focus, so that typing
// replaces it; Change after every change of the text, typed or set.
class TextBox final : public Control<ui::TextBox> {
public:
    std::u16string text() const override { return TextOf(hwnd_); }
    void setText(std::u16string_view text) override
    {
        setting_ = true; // EN_CHANGE comes or not, by version: Change is raised here once
        SetWindowTextW(hwnd_, Wide(text).c_str());
        setting_ = false;
        changed();
    }
    void selectAll() override { SendMessageW(hwnd_, EM_SETSEL, 0, -1); }

    void notify(int code) override
    {
        if (code == EN_CHANGE && !setting_)
            changed();
        else if (code == EN_SETFOCUS)
            PostMessageW(hwnd_, EM_SETSEL, 0, -1); // after the click that gave the focus placed the caret
    }

private:
    void changed()
    {
        const auto change = Change;
        if (change)
            change();
    }

    bool setting_ = false;
};

} // namespace

std::unique_ptr<ui::TextBox> Toolkit::textBox(ui::Container& parent, std::string_view, std::u16string_view text,
                                              ui::Place place)
{
    auto box = std::make_unique<TextBox>();
    if (const HWND hwnd = MakeChild(L"EDIT", text, ES_AUTOHSCROLL | ES_LEFT | WS_TABSTOP | WS_GROUP,
                                    WS_EX_CLIENTEDGE, parent, place))
        box->attach(hwnd);
    return box;
}

} // namespace wui
