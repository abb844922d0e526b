#include "platform/windows/controls.h"

namespace wui {
namespace {

// A STATIC on its container's background; the text style follows alignment and wrapping.
class Label final : public Control<ui::Label> {
public:
    ~Label() override
    {
        if (hwnd_)
            DestroyWindow(hwnd_);
        if (font_)
            DeleteObject(font_);
    }

    std::u16string text() const override { return TextOf(hwnd_); }
    void setText(std::u16string_view text) override
    {
        if (TextOf(hwnd_) != text)
            SetWindowTextW(hwnd_, Wide(text).c_str());
    }
    void setAlignment(Alignment alignment) override
    {
        alignment_ = alignment;
        restyle();
    }
    void setWordWrap(bool wrap) override
    {
        wrap_ = wrap;
        restyle();
    }
    void setBold(bool bold) override
    {
        if (font_)
            DeleteObject(font_);
        font_ = nullptr;
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont(DpiOf(hwnd_), bold)), TRUE);
    }
    void setCaptionOf(ui::Control& control) override
    {
        // Screen readers name a control by the label just before it: keep it there.
        const HWND other = HwndOf(control);
        if (!other || GetParent(other) != GetParent(hwnd_) || GetWindow(other, GW_HWNDPREV) == hwnd_)
            return;
        const HWND before = GetWindow(other, GW_HWNDPREV);
        SetWindowPos(hwnd_, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    void setFont(const ui::Font& font) override
    {
        const HFONT old = font_;
        font_ = MakeFont(font, DpiOf(hwnd_));
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
        if (old)
            DeleteObject(old);
    }
    void setForeColour(std::optional<ui::Colour> colour) override
    {
        colour_.reset();
        if (colour)
            colour_ = RGB(colour->red, colour->green, colour->blue);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    std::optional<COLORREF> textColour() const override { return colour_; }

    void restyle()
    {
        DWORD align = SS_LEFTNOWORDWRAP | SS_CENTERIMAGE; // one line, centred in its height
        switch (alignment_) {
        case Alignment::Left:
            align = wrap_ ? SS_LEFT : SS_LEFTNOWORDWRAP | SS_CENTERIMAGE;
            break;
        case Alignment::Right:
            align = wrap_ ? SS_RIGHT : SS_RIGHT | SS_CENTERIMAGE;
            break;
        case Alignment::TopLeft:
            align = wrap_ ? SS_LEFT : SS_LEFTNOWORDWRAP;
            break;
        case Alignment::TopCenter:
            align = SS_CENTER;
            break;
        }
        const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE) & ~LONG_PTR(SS_TYPEMASK | SS_CENTERIMAGE);
        SetWindowLongPtrW(hwnd_, GWL_STYLE, style | align);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }

private:
    Alignment alignment_ = Alignment::Left;
    bool wrap_ = false;
    HFONT font_ = nullptr;
    std::optional<COLORREF> colour_;
};

// A picture drawn by its container, at the container's density.
class Image final : public ui::Image, public Drawable {
public:
    Image(Surface* container, ui::Picture picture, ui::Place place)
        : container_(container), picture_(picture), place_(place)
    {
        if (container_)
            container_->add(this);
    }
    ~Image() override
    {
        if (container_)
            container_->remove(this);
    }

    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool visible() const override { return visible_; }
    void setVisible(bool visible) override
    {
        visible_ = visible;
        invalidate();
    }
    void setFocus() override {}

    void draw(HDC dc, UINT dpi) const override
    {
        if (!visible_)
            return;
        const SIZE size = PictureSize(picture_);
        const int left = TwipsToPx(place_.left, dpi);
        const int top = TwipsToPx(place_.top, dpi);
        DrawPicture(dc, picture_, {left, top, left + Scaled(size.cx, dpi), top + Scaled(size.cy, dpi)}, dpi);
    }

private:
    void invalidate() const
    {
        if (container_ && container_->hwnd())
            InvalidateRect(container_->hwnd(), nullptr, FALSE);
    }

    Surface* const container_;
    const ui::Picture picture_;
    const ui::Place place_;
    bool enabled_ = true;
    bool visible_ = true;
};

} // namespace

std::unique_ptr<ui::Label> Toolkit::label(ui::Container& parent, std::string_view, std::u16string_view text,
                                          ui::Place place)
{
    auto label = std::make_unique<Label>();
    if (const HWND hwnd = MakeChild(L"STATIC", text, SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_NOPREFIX | WS_GROUP, 0,
                                    parent, place))
        label->attach(hwnd);
    return label;
}

std::unique_ptr<ui::Image> Toolkit::image(ui::Container& parent, std::string_view, ui::Picture picture,
                                          ui::Place place)
{
    return std::make_unique<Image>(SurfaceOf(parent), picture, place);
}

} // namespace wui
