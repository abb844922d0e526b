#pragma once

// The toolkit over Qt Widgets: each control is a widget named as its form names it, owned by
// its parent widget; the control object only reaches it.

#include "platform/toolkit.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <utility>

// The widget behind a control (the window behind a dialog), for the Qt code around the
// forms; null once the widget is gone.
QWidget* WidgetOf(const ui::Control& control);

// A window that is not one of the toolkit's (a plain Qt widget) as the owner of a dialog.
std::unique_ptr<ui::Window> WindowOf(QWidget* widget);

class QAction;
class QMenu;

// The Qt menu behind a pop-up menu, and the action behind one of its items (for tray hosts
// that draw the menu themselves).
QMenu* MenuWidget(const ui::Menu& menu);
QAction* ActionOf(const ui::MenuItem& item);

namespace qtui {

class Holder {
public:
    virtual ~Holder() = default;
    virtual QWidget* qwidget() const = 0;
    // Where controls made in it go: the window's inside for the clock window.
    virtual QWidget* inside() const { return qwidget(); }
};

// A font as the toolkit's fonts are given: at 96 dots per inch, unshaped where that is enough.
QFont FontOf(const ui::Font& font);

// Enabled, visible and focus, common to every control.
template <typename Interface, typename W> class Control : public Interface, public Holder {
public:
    explicit Control(W* w) : widget(w) {}

    QWidget* qwidget() const override { return widget; }
    bool enabled() const override { return widget->isEnabled(); }
    void setEnabled(bool enabled) override { widget->setEnabled(enabled); }
    bool visible() const override { return !widget->isHidden(); }
    void setVisible(bool visible) override { widget->setVisible(visible); }
    void setFocus() override { widget->setFocus(); }

    const QPointer<W> widget;

protected:
    // The context of the widget's connections: they end with the control, which may go
    // before its widget.
    QObject connections;
};

// The widget a container's controls are made in.
QWidget* ParentOf(ui::Container& parent);

// Names and places a new widget, the next in its window's Tab order when it takes the focus.
void Place(QWidget* widget, std::string_view name, ui::Place place);

// A new widget W(args..., parent's widget), named and placed.
template <typename W, typename... Args>
W* Make(ui::Container& parent, std::string_view name, ui::Place place, Args&&... args)
{
    auto* widget = new W(std::forward<Args>(args)..., ParentOf(parent));
    Place(widget, name, place);
    return widget;
}

class Toolkit final : public ui::Toolkit {
public:
    std::unique_ptr<ui::Dialog> dialog(ui::Window* owner, std::string_view name, std::u16string_view caption,
                                       ui::Place place, ui::Dialog::StartUpPosition position) override;
    std::unique_ptr<ui::Frame> frame(ui::Container& parent, std::string_view name, ui::Place place) override;
    std::unique_ptr<ui::PictureBox> pictureBox(ui::Container& parent, std::string_view name, ui::Place place) override;
    std::unique_ptr<ui::Label> label(ui::Container& parent, std::string_view name, std::u16string_view text,
                                     ui::Place place) override;
    std::unique_ptr<ui::TextBox> textBox(ui::Container& parent, std::string_view name, std::u16string_view text,
                                         ui::Place place) override;
    std::unique_ptr<ui::CommandButton> commandButton(ui::Container& parent, std::string_view name,
                                                     std::u16string_view text, ui::Place place) override;
    std::unique_ptr<ui::OptionButton> optionButton(ui::Container& parent, std::string_view name,
                                                   std::u16string_view text, ui::Place place) override;
    std::unique_ptr<ui::CheckBox> checkBox(ui::Container& parent, std::string_view name, std::u16string_view text,
                                           ui::Place place) override;
    std::unique_ptr<ui::Image> image(ui::Container& parent, std::string_view name, ui::Picture picture,
                                     ui::Place place) override;
    std::unique_ptr<ui::Line> line(ui::Container& parent, int x1, int y1, int x2, int y2) override;
    std::unique_ptr<ui::ToolWindow> toolWindow(std::string_view name, std::u16string_view caption,
                                               ui::Place place) override;
    std::unique_ptr<ui::PictureBox> picture(ui::Container& parent, std::string_view name, ui::Picture picture,
                                            ui::Place place) override;
    std::unique_ptr<ui::Timer> timer(int intervalMs, bool enabled) override;
    std::unique_ptr<ui::Menu> menu(ui::Window& owner, std::string_view name, std::u16string_view caption) override;
};

} // namespace qtui
