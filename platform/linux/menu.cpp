/*
 * Backs the core's menus with Qt: each Menu owns the QMenu made for its owner window and keeps one
 * MenuItem per entry it adds, each wrapping that entry's QAction. A triggered action calls the
 * item's Click. MenuWidget and ActionOf give those Qt objects back, or null for menus and items of
 * another kind.
 */
#include "platform/linux/qt_core.h"
#include "platform/linux/toolkit.h"
#include "platform/linux/tray_menu.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>

#include <vector>

namespace qtui {
namespace {

class MenuItem final : public ui::MenuItem {
public:
    explicit MenuItem(QAction* a) : action(a)
    {
        // The connection's context is the item's own QObject, so the connection ends with the item
        // and the lambda never runs on a destroyed item.
        QObject::connect(action, &QAction::triggered, &connections, [this] {
            if (Click)
                Click();
        });
    }

    bool visible() const override { return action && action->isVisible(); }
    void setVisible(bool visible) override
    {
        if (action)
            action->setVisible(visible);
    }

    const QPointer<QAction> action;

private:
    QObject connections;
};

class Menu final : public ui::Menu {
public:
    explicit Menu(QMenu* m) : menu(m) {}
    ~Menu() override { delete menu.data(); }

    ui::MenuItem& item(std::string_view name, std::u16string_view caption) override
    {
        // An empty caption makes a separator.
        QAction* action = caption.empty() ? menu->addSeparator() : menu->addAction(ToQString(caption));
        action->setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
        items_.push_back(std::make_unique<MenuItem>(action));
        return *items_.back();
    }

    void popup(At at, ui::MenuItem* defaultItem) override
    {
        // A menu already open is not opened again.
        if (!menu || menu->isVisible())
            return;
        menu->setDefaultAction(defaultItem ? ActionOf(*defaultItem) : nullptr);
        const QPoint pointer = QCursor::pos();
        // exec blocks until the menu closes; at the tray icon the place comes from TrayMenuPlace
        // rather than the pointer itself.
        menu->exec(at == At::TrayIcon ? TrayMenuPlace(pointer) : pointer);
    }

    bool isOpen() const override { return menu && menu->isVisible(); }

    const QPointer<QMenu> menu;

private:
    std::vector<std::unique_ptr<MenuItem>> items_;
};

} // namespace

std::unique_ptr<ui::Menu> Toolkit::menu(ui::Window& owner, std::string_view name, std::u16string_view caption)
{
    auto* menu = new QMenu(ToQString(caption), WidgetOf(owner));
    menu->setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
    return std::make_unique<Menu>(menu);
}

} // namespace qtui

QMenu* MenuWidget(const ui::Menu& menu)
{
    const auto* qt = dynamic_cast<const qtui::Menu*>(&menu);
    return qt ? qt->menu.data() : nullptr;
}

QAction* ActionOf(const ui::MenuItem& item)
{
    const auto* qt = dynamic_cast<const qtui::MenuItem*>(&item);
    return qt ? qt->action.data() : nullptr;
}
