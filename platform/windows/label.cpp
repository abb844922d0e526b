/*
 * Labels and images for the toolkit. A Label subclasses a STATIC through a window property and
 * paints it itself: into an off-screen bitmap it first has the container paint what lies beneath,
 * then draws the text of every visible overlapping sibling label, then copies the result to the
 * screen. Text, font and colour changes all end in redraw, which invalidates the area under the
 * label in its parent. An Image has no window; it registers with its container's surface, which
 * calls draw when painting.
 */
#include "platform/windows/controls.h"

namespace wui {
namespace {

// A STATIC (which names it to screen readers) that paints itself off-screen over what its
// container draws beneath it: a label's background is transparent, and a label that changes
// eight times a second does not flicker.
class Label final : public Control<ui::Label> {
public:
    ~Label() override
    {
        // The handle is kept in a local before detach. The window is destroyed while this object
        // is still alive, because Proc reads it up to WM_NCDESTROY.
        if (const HWND hwnd = hwnd_) {
            detach();
            DestroyWindow(hwnd);
        }
        // The font is deleted only after the window that held it is gone.
        if (font_)
            DeleteObject(font_);
    }

    void attachStatic(HWND hwnd)
    {
        attach(hwnd);
        // The property is set before the procedure is replaced, so Proc finds the label from the
        // first message it gets.
        SetPropW(hwnd, kLabelProp, this);
        original_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, LONG_PTR(&Proc)));
    }

    std::u16string text() const override { return TextOf(hwnd_); }
    void setText(std::u16string_view text) override
    {
        // Unchanged text sends nothing, which saves a repaint for a label updated many times a
        // second.
        if (TextOf(hwnd_) != text)
            SetWindowTextW(hwnd_, Wide(text).c_str());
    }
    void setAlignment(Alignment alignment) override
    {
        alignment_ = alignment;
        redraw();
    }
    void setWordWrap(bool wrap) override
    {
        wrap_ = wrap;
        redraw();
    }
    void setBold(bool bold) override
    {
        bold_ = bold;
        // Bold applies to the dialog font, so any chosen font is dropped.
        chosen_.reset();
        rescaled(DpiOf(hwnd_));
    }
    void setCaptionOf(ui::Control& control) override
    {
        const HWND other = HwndOf(control);
        if (!other)
            return;
        // A group of options is named by its caption.
        if (dynamic_cast<Surface*>(NativeOf(other)))
            SetWindowTextW(other, Wide(text()).c_str());
        // Screen readers name a control by the label just before it: keep it there.
        if (GetParent(other) != GetParent(hwnd_) || GetWindow(other, GW_HWNDPREV) == hwnd_)
            return;
        // Moving the label just after the window that precedes the control puts it directly before
        // the control in sibling order. For example, A, B, control becomes A, B, label, control,
        // and HWND_TOP puts the label first when nothing precedes.
        const HWND before = GetWindow(other, GW_HWNDPREV);
        SetWindowPos(hwnd_, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    void setFont(const ui::Font& font) override
    {
        chosen_ = font;
        rescaled(DpiOf(hwnd_));
    }
    void rescaled(UINT dpi) override
    {
        // The old font is deleted only after the new one has been sent, so the window never shows
        // a deleted font. DialogFont's font is shared and is never deleted here.
        const HFONT old = font_;
        font_ = chosen_ ? MakeFont(*chosen_, dpi) : nullptr;
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_ ? font_ : DialogFont(dpi, bold_)), TRUE);
        if (old)
            DeleteObject(old);
    }
    void setForeColour(std::optional<ui::Colour> colour) override
    {
        // Empty means the system's text colour.
        colour_.reset();
        if (colour)
            colour_ = RGB(colour->red, colour->green, colour->blue);
        redraw();
    }

private:
    static constexpr const wchar_t* kLabelProp = L"Dnivo.Label";

    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        auto* label = static_cast<Label*>(GetPropW(hwnd, kLabelProp));
        // Messages before the property is set or after it is removed go to DefWindowProcW.
        if (!label)
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        switch (msg) {
        case WM_ERASEBKGND:
            // The background comes from paint's bitmap, so erasing would only make the label
            // flicker.
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            const HDC dc = BeginPaint(hwnd, &ps);
            label->paint(dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_SETTEXT: {
            // The STATIC would paint at once, on the screen.
            const LRESULT result = DefWindowProcW(hwnd, msg, wParam, lParam);
            label->redraw();
            return result;
        }
        case WM_SETFONT:
            // The STATIC never receives the font: it is kept for drawText and returned on
            // WM_GETFONT, and the low word of lParam asks for a repaint.
            label->shownFont_ = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam))
                label->redraw();
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(label->shownFont_);
        case WM_ENABLE:
            // Enabling and disabling switch the text between grey and its colour.
            label->redraw();
            return 0;
        case WM_NCDESTROY: {
            // original_ is read before the property goes, because this is the window's last
            // message.
            const WNDPROC original = label->original_;
            RemovePropW(hwnd, kLabelProp);
            return CallWindowProcW(original, hwnd, msg, wParam, lParam);
        }
        default:
            return CallWindowProcW(label->original_, hwnd, msg, wParam, lParam);
        }
    }

    void paint(HDC dc)
    {
        RECT client;
        GetClientRect(hwnd_, &client);
        // A window of zero size draws nothing.
        if (client.right <= 0 || client.bottom <= 0)
            return;
        const HDC memory = CreateCompatibleDC(dc);
        const HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
        const HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
        // What the container draws here, beneath the text.
        const HWND parent = GetParent(hwnd_);
        POINT at{0, 0};
        MapWindowPoints(hwnd_, parent, &at, 1);
        if (auto* container = dynamic_cast<Surface*>(NativeOf(parent))) {
            // The viewport offset makes the container draw in its own coordinates. For a label at
            // (40, 20), the parent's point (40, 20) lands at (0, 0) of the bitmap.
            SetViewportOrgEx(memory, -at.x, -at.y, nullptr);
            const RECT area{at.x, at.y, at.x + client.right, at.y + client.bottom};
            container->paint(memory, area);
            SetViewportOrgEx(memory, 0, 0, nullptr);
        } else {
            FillRect(memory, &client, GetSysColorBrush(COLOR_BTNFACE));
        }
        // Labels that overlap this one show through it, as it shows through them.
        for (HWND sibling = GetWindow(hwnd_, GW_HWNDLAST); sibling; sibling = GetWindow(sibling, GW_HWNDPREV)) {
            // The walk runs from the bottom of the sibling order upward and meets this label too,
            // so the topmost text is drawn last. A sibling at (50, 20) over this label at (40, 20)
            // draws at (10, 0), and the bitmap clips the rest.
            auto* label = dynamic_cast<Label*>(NativeOf(sibling));
            if (!label || !IsWindowVisible(sibling))
                continue;
            POINT corner{0, 0};
            MapWindowPoints(sibling, parent, &corner, 1);
            label->drawText(memory, {corner.x - at.x, corner.y - at.y});
        }
        BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        SelectObject(memory, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }

    // The text, its box's corner at offset in dc.
    void drawText(HDC dc, POINT offset) const
    {
        RECT box;
        GetClientRect(hwnd_, &box);
        OffsetRect(&box, offset.x, offset.y);
        const HGDIOBJ oldFont = SelectObject(dc, shownFont_ ? shownFont_ : DialogFont(DpiOf(hwnd_)));
        SetBkMode(dc, TRANSPARENT);
        // Disabled grey wins over a chosen colour, which wins over the system's.
        SetTextColor(dc, !IsWindowEnabled(hwnd_) ? GetSysColor(COLOR_GRAYTEXT)
                         : colour_                ? *colour_
                                                  : GetSysColor(COLOR_BTNTEXT));
        UINT format = DT_NOPREFIX | DT_EXPANDTABS;
        switch (alignment_) {
        case Alignment::Left:
            // Unwrapped Left and Right text is centred vertically. The Top alignments keep it at
            // the top.
            format |= wrap_ ? DT_LEFT | DT_WORDBREAK : DT_LEFT | DT_SINGLELINE | DT_VCENTER;
            break;
        case Alignment::Right:
            format |= wrap_ ? DT_RIGHT | DT_WORDBREAK : DT_RIGHT | DT_SINGLELINE | DT_VCENTER;
            break;
        case Alignment::TopLeft:
            format |= wrap_ ? DT_LEFT | DT_WORDBREAK : DT_LEFT | DT_SINGLELINE;
            break;
        case Alignment::TopCenter:
            format |= wrap_ ? DT_CENTER | DT_WORDBREAK : DT_CENTER | DT_SINGLELINE;
            break;
        }
        const std::wstring text = Wide(TextOf(hwnd_));
        DrawTextW(dc, text.c_str(), int(text.size()), &box, format);
        SelectObject(dc, oldFont);
    }

    // Draws this label again, and the labels it overlaps, which show its text.
    void redraw() const
    {
        const HWND parent = GetParent(hwnd_);
        RECT area;
        GetWindowRect(hwnd_, &area);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
        // RDW_ALLCHILDREN repaints every child over the area: this label and the labels that
        // overlap it.
        RedrawWindow(parent, &area, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }

    WNDPROC original_ = nullptr;
    Alignment alignment_ = Alignment::Left;
    bool wrap_ = false;
    bool bold_ = false;
    std::optional<ui::Font> chosen_;
    HFONT font_ = nullptr;      // made for this label
    // This font may be font_ or the shared dialog font, and the label never deletes it.
    HFONT shownFont_ = nullptr; // the one it shows
    std::optional<COLORREF> colour_;
};

// A picture drawn by its container, at the container's density.
class Image final : public ui::Image, public Drawable {
public:
    Image(Surface* container, ui::Picture picture, ui::Place place)
        : container_(container), picture_(picture), place_(place)
    {
        // Without a surface the image is never drawn and nothing is invalidated.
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
        // The whole container is repainted without erasing, since the surface paints its own
        // background.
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
        // The size in program pixels is scaled to the density, so a 32 by 32 picture covers 48 by
        // 48 pixels at 144 dpi.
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
    // If MakeChild fails, the label has no window. Attaching comes before WM_SETFONT so that Proc
    // records the dialog font as shownFont_.
    if (const HWND hwnd = MakeChild(L"STATIC", text, SS_LEFT | SS_NOPREFIX | WS_GROUP, 0, parent, place)) {
        label->attachStatic(hwnd);
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont(DpiOf(hwnd))), FALSE);
    }
    return label;
}

std::unique_ptr<ui::Image> Toolkit::image(ui::Container& parent, std::string_view, ui::Picture picture,
                                          ui::Place place)
{
    return std::make_unique<Image>(SurfaceOf(parent), picture, place);
}

} // namespace wui
