#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

struct Colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// A font by its name, size in points and weight. The clock window's fonts are sized as at
// 96 dots per inch, whatever the screen reports, so that the face looks the same everywhere.
struct Font {
    std::u16string name;
    double points;
    bool bold;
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
    enum class Alignment { Left, Right, TopLeft, TopCenter };

    virtual std::u16string text() const = 0;
    virtual void setText(std::u16string_view text) = 0;
    virtual void setAlignment(Alignment alignment) = 0;
    virtual void setWordWrap(bool wrap) = 0;
    virtual void setBold(bool bold) = 0;
    // The label is the control's caption: its name to screen readers.
    virtual void setCaptionOf(Control& control) = 0;
    // A label's background is always transparent.
    virtual void setFont(const Font& font) = 0;
    // No colour: the system's colour for a button's text.
    virtual void setForeColour(std::optional<Colour> colour) = 0;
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
    virtual void setFont(const Font& font) = 0;
    // Shown over the button, and its name to screen readers.
    virtual void setToolTip(std::u16string_view tip) = 0;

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

// A frame around controls, without a caption. Pointer moves over a frame are its own: they
// do not reach the window under it.
class Frame : public Container {
public:
    // Moves the frame within its container (twips), with what it holds.
    virtual void move(int left, int top) = 0;
};

// One of the program's pictures, drawn for the screen's density: the lookup dialog's face
// and calendar sheet (16 x 16 pixels), the clock's dial (140 x 140) and the clock window's
// title strip (22 x 149).
enum class Picture { Face, Calendar, Dial, Strip };

// A picture holder: without a picture it holds controls (a group of options), named by its
// caption label; with one it shows it, sized to it, with its lines drawn over it. Mouse
// events give the button (1 left, 2 right, 4 middle; 0 on a move), the shift state and the
// pointer's place in twips from the holder's top left corner. While a button is held the
// holder keeps the pointer: every move and the release come here, also outside it. A press
// on it does not activate its window.
class PictureBox : public Container {
public:
    std::function<void(int Button, int Shift, float X, float Y)> MouseDown;
    std::function<void(int Button, int Shift, float X, float Y)> MouseMove;
    std::function<void(int Button, int Shift, float X, float Y)> MouseUp;
};

class Image : public Control {};

// A straight line, grey and one pixel wide unless set otherwise. In a picture holder it is
// drawn over the picture.
class Line : public Control {
public:
    // Moves the line's ends (twips in its container); only what it leaves and what it enters
    // is drawn again, and nothing when it did not move.
    virtual void setEnds(float x1, float y1, float x2, float y2) = 0;
    virtual void setColour(Colour colour) = 0;
    virtual void setBorderWidth(int pixels) = 0;
};

class Window : public Container {};

// A timer with an interval of 0 to 65535 ms, where 0 never fires. Enabling a running timer
// does not restart its countdown; a new interval takes effect at once, counting anew.
class Timer {
public:
    virtual ~Timer() = default;
    virtual int interval() const = 0;
    virtual void setInterval(int ms) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;

    // The interval has passed.
    std::function<void()> Tick;
};

// An item of a pop-up menu; an item made without a caption is a separator.
class MenuItem {
public:
    virtual ~MenuItem() = default;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;

    std::function<void()> Click;
};

// A pop-up menu with a default item (drawn bold).
class Menu {
public:
    // Where the menu opens: at the tray icon that was clicked, or at the pointer.
    enum class At { TrayIcon, Pointer };

    virtual ~Menu() = default;
    // Appends an item; the menu owns it.
    virtual MenuItem& item(std::string_view name, std::u16string_view caption) = 0;
    // Opens the menu and returns once it is closed, the chosen item's Click having run.
    // Nothing happens while it is open already.
    virtual void popup(At at, MenuItem* defaultItem) = 0;
    virtual bool isOpen() const = 0;
};

// A top-level window without a title bar, drawn with a raised dialog frame, that stays
// above other windows and out of the task bar: the clock window. Its place and outer size
// are in twips, in whole pixels, where the program put it; the toolkit takes its real place
// from the window system at each press on a picture holder in it, as a window manager may
// have moved it.
class ToolWindow : public Window {
public:
    virtual float left() const = 0;
    virtual float top() const = 0;
    virtual float width() const = 0;
    virtual float height() const = 0;
    virtual void setLeft(float twips) = 0;
    virtual void setTop(float twips) = 0;
    // A fixed size: the user cannot change it.
    virtual void setWidth(float twips) = 0;
    virtual void setHeight(float twips) = 0;
    // Shows the window, not minimised; it takes the focus only in answer to the user's own
    // click or key (on the program's windows or its tray icon), never for a hover.
    virtual void show() = 0;
    virtual void hide() = 0;

    // Key preview: keys pressed in the window or any of its controls come here first; a
    // handler that sets KeyCode to 0 keeps the key from the control. The window's menu and
    // dialogs keep their keys.
    std::function<void(int& KeyCode, int Shift)> KeyDown;
    // The pointer over the window's own surface (not its frame or its controls), in twips
    // from the inside's top left corner. The tray's notifications arrive here too, with
    // the mouse message in the place of X (in twips).
    std::function<void(int Button, int Shift, float X, float Y)> MouseMove;
    // The system or the user closes the window (the session ends).
    std::function<void()> Unload;
};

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

    // The clock window; place as for a dialog.
    virtual std::unique_ptr<ToolWindow> toolWindow(std::string_view name, std::u16string_view caption,
                                                   Place place) = 0;
    // A picture holder showing a picture, sized to it; place gives its left and top.
    virtual std::unique_ptr<PictureBox> picture(Container& parent, std::string_view name, Picture picture,
                                                Place place) = 0;
    virtual std::unique_ptr<Timer> timer(int intervalMs, bool enabled) = 0;
    // A pop-up menu of this window.
    virtual std::unique_ptr<Menu> menu(Window& owner, std::string_view name, std::u16string_view caption) = 0;
};

// The system's toolkit.
Toolkit& SystemToolkit();

} // namespace ui
