#pragma once

// A toolkit of plain objects, for the forms' tests: each control keeps its state where a test
// can read it, and a test acts as the user by the calls below.

#include "platform/toolkit.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fake {

struct Toolkit;

template <typename Interface> struct Control : Interface {
    Control(Toolkit& kit, ui::Container* parent, std::string name, ui::Place place)
        : kit(kit), parent(parent), name(std::move(name)), place(place)
    {
    }
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool visible() const override { return visible_; }
    void setVisible(bool visible) override { visible_ = visible; }
    void setFocus() override;

    Toolkit& kit;
    ui::Container* const parent;
    const std::string name;
    const ui::Place place;
    bool enabled_ = true;
    bool visible_ = true;
};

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

    // The control with the focus.
    const ui::Control* focus = nullptr;
    // The option buttons of each container.
    std::map<const ui::Container*, std::vector<OptionButton*>> groups;
};

template <typename Interface> void Control<Interface>::setFocus()
{
    kit.focus = this;
}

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
};

struct Toolkit::PictureBox final : Control<ui::PictureBox> {
    using Control::Control;
};

struct Toolkit::Label final : Control<ui::Label> {
    using Control::Control;
    std::u16string text() const override { return text_; }
    void setText(std::u16string_view text) override { text_ = text; }
    void setAlignment(Alignment) override {}
    void setWordWrap(bool) override {}
    void setBold(bool) override {}
    void setCaptionOf(ui::Control& control) override { captionOf = &control; }

    std::u16string text_;
    ui::Control* captionOf = nullptr;
};

struct Toolkit::TextBox final : Control<ui::TextBox> {
    using Control::Control;
    std::u16string text() const override { return text_; }
    // Change follows every change, as the user's typing or the program's setting.
    void setText(std::u16string_view text) override
    {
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
        for (char16_t key : keys)
            setText(selected ? std::u16string(1, key) : text_ + key);
    }

    std::u16string text_;
    bool selected = false;
};

struct Toolkit::CommandButton final : Control<ui::CommandButton> {
    using Control::Control;
    void press()
    {
        if (Click)
            Click();
    }
};

struct Toolkit::OptionButton final : Control<ui::OptionButton> {
    using Control::Control;
    bool value() const override { return value_; }
    void setValue(bool chosen) override
    {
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
};

inline std::unique_ptr<ui::Dialog> Toolkit::dialog(ui::Window*, std::string_view name, std::u16string_view caption,
                                                   ui::Place place, ui::Dialog::StartUpPosition)
{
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
    return std::make_unique<CommandButton>(*this, &parent, std::string(name), place);
}

inline std::unique_ptr<ui::OptionButton> Toolkit::optionButton(ui::Container& parent, std::string_view name,
                                                               std::u16string_view, ui::Place place)
{
    auto option = std::make_unique<OptionButton>(*this, &parent, std::string(name), place);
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
    return std::make_unique<Line>(*this, &parent, std::string(), ui::Place{x1, y1, x2 - x1, y2 - y1});
}

// The fake behind a form's control.
template <typename T, typename C> T& Of(const std::unique_ptr<C>& control)
{
    return dynamic_cast<T&>(*control);
}

} // namespace fake
