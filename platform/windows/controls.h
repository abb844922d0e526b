#pragma once

// The toolkit over Win32: each control is a native control (BUTTON, EDIT, STATIC) or a window
// of the toolkit's own classes, owned by the control object; lines and images are drawn by the
// container they sit in. Places are twips; the program's pixels are those of a 96-dpi screen
// (15 twips each), scaled to the window's real density.

#include <windows.h>

#include "platform/toolkit.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wui {

extern const wchar_t* const kToolWindowClass;
extern const wchar_t* const kDialogClass;
extern const wchar_t* const kPictureClass;
extern const wchar_t* const kFrameClass;

// A failure of the system, never shown to the user: logged for the debugger, with the
// system's error code.
void LogFailure(std::wstring_view what);

// The density a window is drawn at (96 is 100 %).
UINT DpiOf(HWND hwnd);
// The program's pixels (96 dpi) at a density.
int Scaled(int pixels, UINT dpi);
// Twips at a density: the program's pixels first (15 twips, halves to even), then scaled.
int TwipsToPx(double twips, UINT dpi);
// Pixels at a density back to twips.
float PxToTwips(int px, UINT dpi);

// An object of the toolkit behind a window (a native control or one of the toolkit's own).
class Native {
public:
    Native() = default;
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;
    virtual ~Native();

    HWND hwnd() const { return hwnd_; }
    void attach(HWND hwnd);
    // The window is gone (destroyed with its parent).
    void detach();

    // A notification (WM_COMMAND's code) from the native control.
    virtual void notify(int /*code*/) {}
    // The text colour of a label; nothing for the system's.
    virtual std::optional<COLORREF> textColour() const { return std::nullopt; }
    // The window has been placed again for another density: its font follows.
    virtual void rescaled(UINT dpi);

protected:
    HWND hwnd_ = nullptr;
};

Native* NativeOf(HWND hwnd);
HWND HwndOf(const ui::Control& control);

// Something a container draws itself: a line, an image.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void draw(HDC dc, UINT dpi) const = 0;
};

// A window of the toolkit's own classes: a container, the clock window, a dialog. It paints
// its background and what it draws double-buffered, and hands the native controls in it their
// notifications and colours.
class Surface : public Native {
public:
    ~Surface() override;

    virtual LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);
    // Draws the background and the drawables into an off-screen dc.
    virtual void paint(HDC dc, const RECT& area);
    void paintDrawables(HDC dc);

    COLORREF back() const { return back_; }
    void setBack(COLORREF colour);
    HBRUSH backBrush();
    void add(const Drawable* drawable) { drawables_.push_back(drawable); }
    void remove(const Drawable* drawable);

protected:
    COLORREF back_ = GetSysColor(COLOR_BTNFACE);

private:
    HBRUSH brush_ = nullptr;
    std::vector<const Drawable*> drawables_;
};

Surface* SurfaceOf(ui::Container& container);

// Creates a window of the toolkit's classes (lpCreateParams is the surface) or a native control.
HWND MakeChild(const wchar_t* windowClass, std::u16string_view text, DWORD style, DWORD exStyle, ui::Container& parent,
               ui::Place place, Surface* surface = nullptr);
// Places every control of a top-level window again for its new density.
void Rescale(HWND top, UINT dpi);
// A control's place has changed (twips in its container).
void Replaced(HWND hwnd, ui::Place place);
std::wstring Wide(std::u16string_view text);
std::u16string TextOf(HWND hwnd);

// The dialogs' font, MS Sans Serif 8.25 points in its TrueType form (which has the Czech letters
// and scales to every density), at a density.
HFONT DialogFont(UINT dpi, bool bold = false);
HFONT MakeFont(const ui::Font& font, UINT dpi);

// Focuses a control now if its window is active, else once the window becomes active: a
// window shown without activation must not take the focus from the user's work.
void FocusControl(HWND hwnd);

// The user's own act: a click or key on the program's windows, a menu command, or a message
// noted as one. SetForegroundWindow is allowed only while one is handled.
bool UserActNow();
class UserAct {
public:
    UserAct();
    ~UserAct();
    UserAct(const UserAct&) = delete;
    UserAct& operator=(const UserAct&) = delete;

private:
    bool was_;
    LONG wasTime_;
};

// A top-level window of the toolkit: it keeps the control to focus when it is activated.
class TopLevel : public Surface {
public:
    HWND focusOnActivate = nullptr;
    // SetForegroundWindow was allowed while the window was hidden: it activates when shown.
    bool activateWhenShown = false;
    // The window has been placed by SetWindowPos (pixels of the program, outer rectangle).
    virtual void placed(const RECT& /*program*/) {}
    // Before a press on a picture holder in it.
    virtual void adoptRealPlace() {}
    // The program's registered messages (sent or broadcast) are the clock window's.
    virtual bool answersRegistered() const { return false; }
    // A message for the window or its controls, before it is dispatched: true when used up.
    virtual bool preview(MSG& /*msg*/) { return false; }

protected:
    LRESULT handleTopLevel(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
};

TopLevel* TopLevelOf(HWND hwnd);

// A hidden window for the timers and as the owner of dialogs made without one.
HWND MessageWindow();
HWND HiddenOwner();
void RegisterClasses();
// A push button took or lost the focus: in a dialog it looks like the default button while
// it has the focus, as Enter presses it.
void ButtonFocusMoved(HWND button, bool focused);
// WM_TIMER of the message window.
void OnTimer(UINT_PTR id);

// Enabled, visible and focus, common to every control with a window.
template <typename Interface, typename Base = Native> class Control : public Interface, public Base {
public:
    bool enabled() const override { return this->hwnd_ && IsWindowEnabled(this->hwnd_); }
    void setEnabled(bool enabled) override
    {
        if (this->hwnd_)
            EnableWindow(this->hwnd_, enabled);
    }
    bool visible() const override
    {
        return this->hwnd_ && (GetWindowLongPtrW(this->hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
    }
    void setVisible(bool visible) override
    {
        if (this->hwnd_)
            ShowWindow(this->hwnd_, visible ? SW_SHOWNA : SW_HIDE);
    }
    void setFocus() override { FocusControl(this->hwnd_); }
};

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

// One of the program's pictures at a density: the picture drawn at twice the density above
// 100 %, scaled down to the size; its size in the program's pixels. Null when the program has
// none (the background shows instead).
HBITMAP PictureBitmap(ui::Picture picture, bool dense);
SIZE PictureSize(ui::Picture picture);
// False when the program has no such picture.
bool DrawPicture(HDC dc, ui::Picture picture, const RECT& where, UINT dpi);

} // namespace wui
