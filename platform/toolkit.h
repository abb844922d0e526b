#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The windowing toolkit the forms are written against: only the controls they use, with
// only what they use of each. Places and sizes are in twips, as the forms give them; texts
// are UTF-16. Each system's toolkit makes the controls behave as its users expect (keyboard,
// focus, accessibility, dense screens). A control is named as its form names it.
namespace ui {

// Left, top, width and height in twips within the parent.
struct Place {
    int left;
    int top;
    int width;
    int height;
};

class Control {
public:
    virtual ~Control() = default;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setFocus() = 0;
};

// What holds controls: a window, a frame, a picture holder. Option buttons that share a
// container, and only those, are one group: choosing one clears the others.
class Container : public Control {};

class Label : public Control {
public:
    enum class Alignment { Left, Right, TopLeft };

    virtual std::u16string text() const = 0;
    virtual void setText(std::u16string_view text) = 0;
    virtual void setAlignment(Alignment alignment) = 0;
    virtual void setWordWrap(bool wrap) = 0;
    virtual void setBold(bool bold) = 0;
    // The label is the control's caption: its name to screen readers.
    virtual void setCaptionOf(Control& control) = 0;
};

class TextBox : public Control {
public:
    virtual std::u16string text() const = 0;
    virtual void setText(std::u16string_view text) = 0;
    // Selects the whole text, so that the next key typed replaces it.
    virtual void selectAll() = 0;

    // After every change of the text, typed or set.
    std::function<void()> Change;
};

class CommandButton : public Control {
public:
    std::function<void()> Click;
};

class OptionButton : public Control {
public:
    virtual bool value() const = 0;
    // Choosing an option clears the others of its group.
    virtual void setValue(bool chosen) = 0;

    std::function<void()> Click;
};

class CheckBox : public Control {
public:
    virtual bool value() const = 0;
    virtual void setValue(bool ticked) = 0;

    std::function<void()> Click;
};

// A frame around controls, without a caption.
class Frame : public Container {};

// A picture holder that holds controls (a group of options), named by its caption label.
class PictureBox : public Container {};

// One of the program's pictures, drawn for the screen's density.
enum class Picture { Face, Calendar };

class Image : public Control {};

// A straight grey line.
class Line : public Control {};

class Window : public Container {};

// A modeless dialog, owned by another window and kept above: it stays above its owner and
// out of the task bar. Enter presses the focused command button, else the default one;
// Escape and the close box press the cancel button.
class Dialog : public Window {
public:
    enum class StartUpPosition { Manual, CenterScreen };

    virtual std::u16string caption() const = 0;
    virtual void setDefaultButton(CommandButton& button) = 0;
    virtual void setCancelButton(CommandButton& button) = 0;
    // Closes the dialog; Unload follows from the event loop, once the handler that closed
    // it has returned.
    virtual void close() = 0;

    // The dialog has closed: its owner may now destroy the form.
    std::function<void()> Unload;
};

// Makes the controls. Each control is made inside its parent, which must outlive it; the
// controls take the focus by Tab in the order they were made.
class Toolkit {
public:
    virtual ~Toolkit() = default;
    // place: for a manual start-up position, the window's left and top; always the size of
    // its inside. Owner: the window it stays above, if any.
    virtual std::unique_ptr<Dialog> dialog(Window* owner, std::string_view name, std::u16string_view caption,
                                           Place place, Dialog::StartUpPosition position) = 0;
    virtual std::unique_ptr<Frame> frame(Container& parent, std::string_view name, Place place) = 0;
    virtual std::unique_ptr<PictureBox> pictureBox(Container& parent, std::string_view name, Place place) = 0;
    virtual std::unique_ptr<Label> label(Container& parent, std::string_view name, std::u16string_view text,
                                         Place place) = 0;
    virtual std::unique_ptr<TextBox> textBox(Container& parent, std::string_view name, std::u16string_view text,
                                             Place place) = 0;
    virtual std::unique_ptr<CommandButton> commandButton(Container& parent, std::string_view name,
                                                         std::u16string_view text, Place place) = 0;
    virtual std::unique_ptr<OptionButton> optionButton(Container& parent, std::string_view name,
                                                       std::u16string_view text, Place place) = 0;
    virtual std::unique_ptr<CheckBox> checkBox(Container& parent, std::string_view name, std::u16string_view text,
                                               Place place) = 0;
    virtual std::unique_ptr<Image> image(Container& parent, std::string_view name, Picture picture, Place place) = 0;
    // A line from (x1, y1) to (x2, y2), both ends drawn.
    virtual std::unique_ptr<Line> line(Container& parent, int x1, int y1, int x2, int y2) = 0;
};

// The system's toolkit.
Toolkit& SystemToolkit();

} // namespace ui
