#include "platform/windows/controls.h"

#include <memory>

namespace wui {
namespace {

class MenuItem final : public ui::MenuItem {
public:
    MenuItem(UINT id, std::u16string_view caption) : id(id), caption(Wide(caption)) {}

    bool visible() const override { return visible_; }
    void setVisible(bool visible) override { visible_ = visible; }

    const UINT id;
    const std::wstring caption; // empty: a separator

private:
    bool visible_ = true;
};

// A pop-up menu opened with TrackPopupMenu at the pointer; hidden items are left out.
class Menu final : public ui::Menu {
public:
    explicit Menu(HWND owner) : owner_(owner) {}

    ui::MenuItem& item(std::string_view, std::u16string_view caption) override
    {
        items_.push_back(std::make_unique<MenuItem>(UINT(items_.size() + 1), caption));
        return *items_.back();
    }

    void popup(At at, ui::MenuItem* defaultItem) override
    {
        if (open_)
            return;
        const HMENU menu = CreatePopupMenu();
        if (!menu) {
            LogFailure(L"no menu");
            return;
        }
        for (const auto& item : items_) {
            if (!item->visible())
                continue;
            if (item->caption.empty())
                AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            else
                AppendMenuW(menu, MF_STRING, item->id, item->caption.c_str());
        }
        for (const auto& item : items_)
            if (item.get() == defaultItem && item->visible())
                SetMenuDefaultItem(menu, item->id, FALSE);
        // The tray icon is under the pointer when it was clicked: both open there.
        (void)at;
        POINT pointer{};
        GetCursorPos(&pointer);
        // The documented idiom of a tray menu: the owner in front while it is open, so that
        // a click elsewhere closes it, and a message after it.
        open_ = true;
        SetForegroundWindow(owner_);
        const UINT chosen = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, pointer.x,
                                                pointer.y, 0, owner_, nullptr));
        PostMessageW(owner_, WM_NULL, 0, 0);
        DestroyMenu(menu);
        open_ = false;
        for (const auto& item : items_)
            if (item->id == chosen && chosen != 0) {
                const UserAct act; // a command of the user's
                const auto click = item->Click;
                if (click)
                    click();
                break;
            }
    }
    bool isOpen() const override { return open_; }

private:
    const HWND owner_;
    std::vector<std::unique_ptr<MenuItem>> items_;
    bool open_ = false;
};

} // namespace

std::unique_ptr<ui::Menu> Toolkit::menu(ui::Window& owner, std::string_view, std::u16string_view)
{
    const HWND hwnd = HwndOf(owner);
    return std::make_unique<Menu>(hwnd ? hwnd : HiddenOwner());
}

} // namespace wui
