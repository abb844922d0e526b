/*
 * Fakes for every ui::Toolkit factory, each returning a plain object that keeps its state in
 * public fields and offers test-only calls (type, press, fire, choose) through which a test acts
 * as the user. Control<Interface> supplies the name, parent, place, enabled and visible state that
 * most fakes share, and routes setFocus to the Toolkit's focus field. The Toolkit also keeps the
 * option buttons of each container in groups, so choosing one clears its siblings; those groups
 * hold raw pointers, so a button must outlive any setValue on its group. Of casts a form's control
 * back to its fake type to reach those fields, throwing std::bad_cast when the type does not
 * match.
 */
#pragma once

// A toolkit of plain objects, for the forms' tests: each control keeps its state where a test
// can read it, and a test acts as the user by the calls below.

#include "platform/toolkit.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fake {

struct Toolkit;

// Derives from the interface it fakes, so each fake is itself the ui type a form holds; kit is a
// reference, so the Toolkit must outlive every control it made.
template <typename Interface> struct Control : Interface {
    Control(Toolkit& kit, ui::Container* parent, std::string name, ui::Place place)
        : kit(kit), parent(parent), name(std::move(name)), place(place)
    {
    }
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool visible() const override { return visible_; }
    void setVisible(bool visible) override { visible_ = visible; }
    // Defined below Toolkit, because it writes kit.focus and needs the complete type.
    void setFocus() override;

    Toolkit& kit;
    ui::Container* const parent;
    const std::string name;
    const ui::Place place;
    bool enabled_ = true;
    bool visible_ = true;
};

// The factories are defined inline further down, after every nested fake is complete, since each
// one constructs its fake with make_unique.
struct Toolkit final : ui::Toolkit {
    struct Dialog;
    struct Frame;
    struct PictureBox;
    struct Label;
    struct TextBox;
    struct CommandButton;
    struct OptionButton;
    struct CheckBox;
    struct Image;
    struct Line;
    struct ToolWindow;
    struct Timer;
    struct MenuItem;
    struct Menu;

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

    // The control with the focus.
    const ui::Control* focus = nullptr;
    // The option buttons of each container.
    std::map<const ui::Container*, std::vector<OptionButton*>> groups;
};

template <typename Interface> void Control<Interface>::setFocus()
{
    // Only the last call counts; focus is a plain pointer and holds whichever control called last.
    kit.focus = this;
}

// close only sets closed; the default and cancel buttons are kept as pointers for a test to reach
// and press.
struct Toolkit::Dialog final : Control<ui::Dialog> {
    using Control::Control;
    std::u16string caption() const override { return caption_; }
    void setDefaultButton(ui::CommandButton& button) override { defaultButton = &button; }
    void setCancelButton(ui::CommandButton& button) override { cancelButton = &button; }
    void close() override { closed = true; }

    std::u16string caption_;
    ui::CommandButton* defaultButton = nullptr;
    ui::CommandButton* cancelButton = nullptr;
    bool closed = false;
};

struct Toolkit::Frame final : Control<ui::Frame> {
    using Control::Control;
    void move(int left, int top) override
    {
        this->left = left;
        this->top = top;
    }

    // Base members are initialised first, so place already holds the constructor's value when
    // these copies are taken.
    int left = place.left;
    int top = place.top;
};

struct Toolkit::PictureBox final : Control<ui::PictureBox> {
    using Control::Control;
    std::optional<ui::Picture> picture;
};

struct Toolkit::Label final : Control<ui::Label> {
    using Control::Control;
    std::u16string text() const override { return text_; }
    void setText(std::u16string_view text) override { text_ = text; }
    void setAlignment(Alignment) override {}
    void setWordWrap(bool) override {}
    void setBold(bool) override {}
    void setCaptionOf(ui::Control& control) override { captionOf = &control; }
    void setFont(const ui::Font& font) override { this->font = font; }
    void setForeColour(std::optional<ui::Colour> colour) override { foreColour = colour; }

    std::u16string text_;
    ui::Control* captionOf = nullptr;
    std::optional<ui::Font> font;
    std::optional<ui::Colour> foreColour;
};

struct Toolkit::TextBox final : Control<ui::TextBox> {
    using Control::Control;
    std::u16string text() const override { return text_; }
    // Change follows every change, as the user's typing or the program's setting.
    void setText(std::u16string_view text) override
    {
        // Equal text is no change: nothing is stored and Change does not fire; any new text clears
        // the selection.
        if (text == text_)
            return;
        text_ = text;
        selected = false;
        if (Change)
            Change();
    }
    void selectAll() override { selected = true; }

    // The user types one character after another, each replacing a selected text.
    void type(std::u16string_view keys)
    {
        // With "12" selected, type("34") replaces it with "3", which clears the selection, then
        // appends "4", giving "34" and two Change calls.
        for (char16_t key : keys)
            setText(selected ? std::u16string(1, key) : text_ + key);
    }

    std::u16string text_;
    bool selected = false;
};

struct Toolkit::CommandButton final : Control<ui::CommandButton> {
    using Control::Control;
    void setFont(const ui::Font& font) override { this->font = font; }
    void setToolTip(std::u16string_view tip) override { toolTip = tip; }
    std::optional<ui::Font> font;
    std::u16string toolTip;

    void press()
    {
        // Click runs only if the form set it; nothing else is checked.
        if (Click)
            Click();
    }
};

struct Toolkit::OptionButton final : Control<ui::OptionButton> {
    using Control::Control;
    bool value() const override { return value_; }
    void setValue(bool chosen) override
    {
        // Choosing clears every button of the same parent, itself included, before setting its own
        // value; unchoosing touches only this button. groups[parent] creates an empty group for a
        // parent never seen.
        if (chosen)
            for (OptionButton* other : kit.groups[parent])
                other->value_ = false;
        value_ = chosen;
    }

    bool value_ = false;
};

struct Toolkit::CheckBox final : Control<ui::CheckBox> {
    using Control::Control;
    bool value() const override { return value_; }
    void setValue(bool ticked) override { value_ = ticked; }

    bool value_ = false;
};

struct Toolkit::Image final : Control<ui::Image> {
    using Control::Control;
};

struct Toolkit::Line final : Control<ui::Line> {
    using Control::Control;
    void setEnds(float x1, float y1, float x2, float y2) override
    {
        X1 = x1;
        Y1 = y1;
        X2 = x2;
        Y2 = y2;
    }
    void setColour(ui::Colour colour) override { this->colour = colour; }
    void setBorderWidth(int pixels) override { widthPx = pixels; }

    // The ends start at the corners of place; Toolkit::line builds place from the ends, so X2 and
    // Y2 come back as the x2 and y2 passed to it.
    float X1 = float(place.left);
    float Y1 = float(place.top);
    float X2 = float(place.left + place.width);
    float Y2 = float(place.top + place.height);
    // Until setColour is called the colour is grey, 128 in each channel, and the width one pixel.
    ui::Colour colour{128, 128, 128};
    int widthPx = 1;
};

// Shown and hidden as the program says; shows counts every show.
struct Toolkit::ToolWindow final : Control<ui::ToolWindow> {
    using Control::Control;
    float left() const override { return left_; }
    float top() const override { return top_; }
    float width() const override { return width_; }
    float height() const override { return height_; }
    // The window system places windows in whole pixels.
    void setLeft(float twips) override { left_ = whole(twips); }
    void setTop(float twips) override { top_ = whole(twips); }
    void setWidth(float twips) override { width_ = whole(twips); }
    void setHeight(float twips) override { height_ = whole(twips); }
    void show() override
    {
        visible_ = true;
        // Each show counts, even on a window already shown; hide changes only visible_.
        ++shows;
    }
    void hide() override { visible_ = false; }

    // Rounds to the nearest multiple of 15 twips: 1000 twips is 66.67 pixels, rounded to 67,
    // giving 1005; under the default rounding mode a half goes to the even neighbour.
    static float whole(float twips) { return float(std::nearbyint(twips / 15.0f)) * 15.0f; }

    float left_ = 0;
    float top_ = 0;
    float width_ = 0;
    float height_ = 0;
    int shows = 0;
};

// A timer that fires when the test says its interval has passed.
struct Toolkit::Timer final : ui::Timer {
    Timer(int interval, bool enabled) : interval_(interval), enabled_(enabled) {}
    int interval() const override { return interval_; }
    void setInterval(int ms) override
    {
        // Every setInterval counts as a new countdown, even with the same value; setEnabled counts
        // only a change from off to on.
        interval_ = ms;
        ++countdowns;
    }
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override
    {
        if (enabled && !enabled_)
            ++countdowns;
        enabled_ = enabled;
    }
    // Whether it counts down: enabled with an interval (0 never fires).
    bool counting() const { return enabled_ && interval_ > 0; }
    // Its interval has passed: Tick, if it counts down.
    void fire()
    {
        // A disabled timer, one with interval 0 and one without Tick all ignore fire.
        if (counting() && Tick)
            Tick();
    }

    int interval_;
    bool enabled_;
    // How often a countdown began anew.
    int countdowns = 0;
};

struct Toolkit::MenuItem final : ui::MenuItem {
    MenuItem(std::string name, std::u16string caption) : name(std::move(name)), caption(std::move(caption)) {}
    bool visible() const override { return visible_; }
    void setVisible(bool visible) override { visible_ = visible; }
    void choose()
    {
        // Click runs whether or not the item is visible.
        if (Click)
            Click();
    }

    const std::string name;
    const std::u16string caption;
    bool visible_ = true;
};

// A pop-up menu: what it showed when it opened; the test chooses an item while it is open.
struct Toolkit::Menu final : ui::Menu {
    ui::MenuItem& item(std::string_view name, std::u16string_view caption) override
    {
        // Items are owned through unique_ptr, so the reference returned stays valid as the vector
        // grows.
        items.push_back(std::make_unique<MenuItem>(std::string(name), std::u16string(caption)));
        return *items.back();
    }
    void popup(At at, ui::MenuItem* defaultItem) override
    {
        // A popup while already open, as whileOpen may call, does nothing.
        if (open)
            return;
        open = true;
        ++popups;
        this->at = at;
        this->defaultItem = defaultItem;
        // shown is rebuilt at each opening from the items visible at that moment; whileOpen runs
        // before popup returns, and open is cleared only after it.
        shown.clear();
        for (const auto& item : items)
            if (item->visible_)
                shown.push_back(item->caption);
        if (whileOpen)
            whileOpen(*this);
        open = false;
    }
    bool isOpen() const override { return open; }

    MenuItem& named(std::string_view name)
    {
        for (const auto& item : items)
            if (item->name == name)
                return *item;
        // An unknown name throws std::out_of_range with that name as its message.
        throw std::out_of_range(std::string(name));
    }

    std::vector<std::unique_ptr<MenuItem>> items;
    bool open = false;
    int popups = 0;
    At at = At::Pointer;
    ui::MenuItem* defaultItem = nullptr;
    // The captions of the visible items when it last opened ("" a separator).
    std::vector<std::u16string> shown;
    std::function<void(Menu&)> whileOpen;
};

inline std::unique_ptr<ui::Dialog> Toolkit::dialog(ui::Window*, std::string_view name, std::u16string_view caption,
                                                   ui::Place place, ui::Dialog::StartUpPosition)
{
    // Owner and start position are ignored, and a dialog has no parent.
    auto dialog = std::make_unique<Dialog>(*this, nullptr, std::string(name), place);
    dialog->caption_ = caption;
    return dialog;
}

inline std::unique_ptr<ui::Frame> Toolkit::frame(ui::Container& parent, std::string_view name, ui::Place place)
{
    return std::make_unique<Frame>(*this, &parent, std::string(name), place);
}

inline std::unique_ptr<ui::PictureBox> Toolkit::pictureBox(ui::Container& parent, std::string_view name,
                                                           ui::Place place)
{
    return std::make_unique<PictureBox>(*this, &parent, std::string(name), place);
}

inline std::unique_ptr<ui::Label> Toolkit::label(ui::Container& parent, std::string_view name, std::u16string_view text,
                                                 ui::Place place)
{
    auto label = std::make_unique<Label>(*this, &parent, std::string(name), place);
    label->text_ = text;
    return label;
}

inline std::unique_ptr<ui::TextBox> Toolkit::textBox(ui::Container& parent, std::string_view name,
                                                     std::u16string_view text, ui::Place place)
{
    auto box = std::make_unique<TextBox>(*this, &parent, std::string(name), place);
    box->text_ = text;
    return box;
}

inline std::unique_ptr<ui::CommandButton> Toolkit::commandButton(ui::Container& parent, std::string_view name,
                                                                 std::u16string_view, ui::Place place)
{
    // The caption text is dropped; this fake keeps none, as with option buttons and check boxes.
    return std::make_unique<CommandButton>(*this, &parent, std::string(name), place);
}

inline std::unique_ptr<ui::OptionButton> Toolkit::optionButton(ui::Container& parent, std::string_view name,
                                                               std::u16string_view, ui::Place place)
{
    auto option = std::make_unique<OptionButton>(*this, &parent, std::string(name), place);
    // Registered under its parent so setValue can clear the other buttons there.
    groups[&parent].push_back(option.get());
    return option;
}

inline std::unique_ptr<ui::CheckBox> Toolkit::checkBox(ui::Container& parent, std::string_view name,
                                                       std::u16string_view, ui::Place place)
{
    return std::make_unique<CheckBox>(*this, &parent, std::string(name), place);
}

inline std::unique_ptr<ui::Image> Toolkit::image(ui::Container& parent, std::string_view name, ui::Picture,
                                                 ui::Place place)
{
    return std::make_unique<Image>(*this, &parent, std::string(name), place);
}

inline std::unique_ptr<ui::Line> Toolkit::line(ui::Container& parent, int x1, int y1, int x2, int y2)
{
    // Place is built from the ends: from (10, 20) to (110, 20) gives left 10, top 20, width 100,
    // height 0; a line has no name.
    return std::make_unique<Line>(*this, &parent, std::string(), ui::Place{x1, y1, x2 - x1, y2 - y1});
}

inline std::unique_ptr<ui::ToolWindow> Toolkit::toolWindow(std::string_view name, std::u16string_view, ui::Place place)
{
    auto window = std::make_unique<ToolWindow>(*this, nullptr, std::string(name), place);
    // Starts hidden; width and height get 90 twips more than place, so a 3000 by 1500 place
    // becomes 3090 by 1590, then each is rounded by whole.
    window->visible_ = false;
    window->setLeft(float(place.left));
    window->setTop(float(place.top));
    window->setWidth(float(place.width + 90));
    window->setHeight(float(place.height + 90));
    return window;
}

inline std::unique_ptr<ui::PictureBox> Toolkit::picture(ui::Container& parent, std::string_view name,
                                                        ui::Picture picture, ui::Place place)
{
    auto box = std::make_unique<PictureBox>(*this, &parent, std::string(name), place);
    box->picture = picture;
    return box;
}

inline std::unique_ptr<ui::Timer> Toolkit::timer(int intervalMs, bool enabled)
{
    // A timer has no link to the kit.
    return std::make_unique<Timer>(intervalMs, enabled);
}

inline std::unique_ptr<ui::Menu> Toolkit::menu(ui::Window&, std::string_view, std::u16string_view)
{
    // Owner, name and caption are ignored.
    return std::make_unique<Menu>();
}

// The fake behind a form's control.
template <typename T, typename C> T& Of(const std::unique_ptr<C>& control)
{
    // Casting to a reference throws std::bad_cast if the control is not a T.
    return dynamic_cast<T&>(*control);
}

} // namespace fake
