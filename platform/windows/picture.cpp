/*
 * Draws the program's frames, picture holders, resource bitmaps and lines, and turns mouse input
 * on pictures into the toolkit's events. Frames and picture boxes are child windows built by
 * MakeSurface on the parent's background. Lines are not windows: each is a Drawable registered
 * with the Surface that contains it, which paints it and is invalidated around it when it changes.
 * Bitmaps are loaded from the program's resources once per picture and density and kept for the
 * run. DrawPicture picks the density by DPI and scales the bitmap to its target.
 */
#include "platform/windows/controls.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace wui {
namespace {

// True when the top-level window around hwnd is of the tool window class; a frame there is drawn
// flat.
bool InToolWindow(HWND hwnd)
{
    wchar_t name[32];
    return GetClassNameW(GetAncestor(hwnd, GA_ROOT), name, 32) && lstrcmpW(name, kToolWindowClass) == 0;
}

// A frame around controls: an etched box in a dialog; in the clock window a flat panel with
// a one-pixel line around it.
class Frame final : public Control<ui::Frame, Surface> {
public:
    explicit Frame(ui::Place place) : place_(place) {}

    // Only the position changes: place_ keeps the new corner, and the window keeps its pixel size
    // while it is moved at the parent's DPI.
    void move(int left, int top) override
    {
        place_.left = left;
        place_.top = top;
        Replaced(hwnd_, place_);
        const UINT dpi = DpiOf(GetParent(hwnd_));
        SetWindowPos(hwnd_, nullptr, TwipsToPx(left, dpi), TwipsToPx(top, dpi), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void paint(HDC dc, const RECT& area) override
    {
        Surface::paint(dc, area);
        RECT box;
        GetClientRect(hwnd_, &box);
        if (flat) {
            // The stock DC pen takes its colour from SetDCPenColor, and the null brush leaves the
            // inside unpainted, so Rectangle draws the outline alone; both earlier objects are put
            // back afterwards.
            const HGDIOBJ pen = SelectObject(dc, GetStockObject(DC_PEN));
            const HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
            SetDCPenColor(dc, RGB(160, 160, 160));
            Rectangle(dc, box.left, box.top, box.right, box.bottom);
            SelectObject(dc, brush);
            SelectObject(dc, pen);
        } else {
            DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);
        }
    }

    bool flat = false;

private:
    ui::Place place_;
};

// A picture holder: a group of options without a picture; with one, the picture with its
// lines drawn over it. Its mouse events keep the pointer while a button is held.
class PictureBox final : public Control<ui::PictureBox, Surface> {
public:
    explicit PictureBox(std::optional<ui::Picture> picture) : picture_(picture) {}

    void paint(HDC dc, const RECT& area) override
    {
        // Without a picture the box paints as a plain surface.
        if (!picture_) {
            Surface::paint(dc, area);
            return;
        }
        RECT all;
        GetClientRect(hwnd_, &all);
        // The whole client area is passed, so the picture is scaled to the box and not to the part
        // being repainted.
        if (!DrawPicture(dc, *picture_, all, DpiOf(hwnd_)))
            FillRect(dc, &area, backBrush()); // an opaque picture covers it all
        paintDrawables(dc); // the lines over it
    }

    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case WM_MOUSEACTIVATE:
            // A press on a picture does not activate its window (whose activation ends the
            // capture of a drag under Wine).
            if (picture_)
                return MA_NOACTIVATE;
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            // Buttons are bits: left 1, right 2, middle 4, the same bits that held_ collects.
            press(msg == WM_LBUTTONDOWN ? 1 : msg == WM_RBUTTONDOWN ? 2 : 4, wParam, lParam);
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            release(msg == WM_LBUTTONUP ? 1 : msg == WM_RBUTTONUP ? 2 : 4, wParam, lParam);
            return 0;
        case WM_MOUSEMOVE: {
            // Remembered so that a lost capture can report the release at the last known position.
            last_ = lParam;
            const auto move = MouseMove;
            if (move)
                move(0, shift(wParam), x(lParam), y(lParam));
            return 0;
        }
        case WM_CAPTURECHANGED:
            // The capture taken away (another window, a menu): the held buttons are let go.
            if (held_ && reinterpret_cast<HWND>(lParam) != hwnd_ && !releasing_) {
                const int held = held_;
                held_ = 0;
                // Each button still held gets one up event, without modifiers, at the last
                // position; with left and right held (3) that is two events, for 1 and then 2.
                for (int button : {1, 2, 4})
                    if (held & button) {
                        const auto up = MouseUp;
                        if (up)
                            up(button, 0, x(last_), y(last_));
                    }
            }
            return 0;
        default:
            break;
        }
        return Surface::handle(msg, wParam, lParam);
    }

private:
    // GET_X_LPARAM keeps the sign, so a pointer dragged left of or above the box under capture
    // gives negative coordinates.
    float x(LPARAM lParam) const { return PxToTwips(GET_X_LPARAM(lParam), DpiOf(hwnd_)); }
    float y(LPARAM lParam) const { return PxToTwips(GET_Y_LPARAM(lParam), DpiOf(hwnd_)); }
    static int shift(WPARAM wParam)
    {
        // Alt is not among the message's key flags, so its state is read from the keyboard. Shift
        // with Ctrl gives 3; all three keys give 7.
        return (wParam & MK_SHIFT ? 1 : 0) | (wParam & MK_CONTROL ? 2 : 0) | (GetKeyState(VK_MENU) < 0 ? 4 : 0);
    }

    void press(int button, WPARAM wParam, LPARAM lParam)
    {
        last_ = lParam;
        // The capture is taken on the first button only; later buttons just add their bit.
        if (!held_)
            SetCapture(hwnd_);
        held_ |= button;
        // The window manager may have moved the window since the program placed it.
        if (TopLevel* window = TopLevelOf(hwnd_))
            window->adoptRealPlace();
        const auto down = MouseDown;
        if (down)
            down(button, shift(wParam), x(lParam), y(lParam));
    }

    void release(int button, WPARAM wParam, LPARAM lParam)
    {
        last_ = lParam;
        held_ &= ~button;
        // The capture is let go only when no button is left held and this box still has it;
        // releasing_ marks the WM_CAPTURECHANGED that ReleaseCapture sends as its own.
        if (!held_ && GetCapture() == hwnd_) {
            releasing_ = true;
            ReleaseCapture();
            releasing_ = false;
        }
        const auto up = MouseUp;
        if (up)
            up(button, shift(wParam), x(lParam), y(lParam));
    }

    const std::optional<ui::Picture> picture_;
    int held_ = 0;
    bool releasing_ = false;
    LPARAM last_ = 0;
};

// A straight line drawn by its container; a move draws again only what it leaves and enters.
class Line final : public ui::Line, public Drawable {
public:
    Line(Surface* container, float x1, float y1, float x2, float y2)
        : container_(container), x1_(x1), y1_(y1), x2_(x2), y2_(y2)
    {
        // Without a container the line is never drawn or invalidated.
        if (container_)
            container_->add(this);
    }
    ~Line() override
    {
        if (container_) {
            // Removed first, so the repaint of its area no longer draws it.
            container_->remove(this);
            invalidate();
        }
    }

    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool visible() const override { return visible_; }
    void setVisible(bool visible) override
    {
        if (visible == visible_)
            return;
        visible_ = visible;
        invalidate();
    }
    void setFocus() override {}

    void setEnds(float x1, float y1, float x2, float y2) override
    {
        if (x1 == x1_ && y1 == y1_ && x2 == x2_ && y2 == y2_)
            return;
        // The old area and then the new one are invalidated, so the line vanishes where it was and
        // appears where it goes.
        invalidate();
        x1_ = x1;
        y1_ = y1;
        x2_ = x2;
        y2_ = y2;
        invalidate();
    }
    void setColour(ui::Colour colour) override
    {
        colour_ = RGB(colour.red, colour.green, colour.blue);
        invalidate();
    }
    void setBorderWidth(int pixels) override
    {
        invalidate();
        // Widths below one pixel are raised to one.
        width_ = std::max(1, pixels);
        invalidate();
    }

    void draw(HDC dc, UINT dpi) const override
    {
        if (!visible_)
            return;
        const int width = Scaled(width_, dpi);
        // A new pen for each draw, at the width scaled to the DPI; it is selected, used and
        // deleted here.
        const HPEN pen = CreatePen(PS_SOLID, width, colour_);
        const HGDIOBJ old = SelectObject(dc, pen);
        const POINT a{TwipsToPx(x1_, dpi), TwipsToPx(y1_, dpi)};
        const POINT b{TwipsToPx(x2_, dpi), TwipsToPx(y2_, dpi)};
        MoveToEx(dc, a.x, a.y, nullptr);
        LineTo(dc, b.x, b.y);
        if (width <= 1)
            SetPixel(dc, b.x, b.y, colour_); // both ends drawn
        SelectObject(dc, old);
        DeleteObject(pen);
    }

private:
    RECT area() const
    {
        const UINT dpi = DpiOf(container_->hwnd());
        // The reach is half the scaled width plus a margin of two pixels, and right and bottom get
        // one more because a RECT excludes them. With a scaled width of 3, a line from (10,10) to
        // (20,10) gives a reach of 3 and the rectangle {7,7,24,14}.
        const int reach = Scaled(width_, dpi) / 2 + 2;
        const int ax = TwipsToPx(x1_, dpi), ay = TwipsToPx(y1_, dpi);
        const int bx = TwipsToPx(x2_, dpi), by = TwipsToPx(y2_, dpi);
        return {std::min(ax, bx) - reach, std::min(ay, by) - reach, std::max(ax, bx) + reach + 1,
                std::max(ay, by) + reach + 1};
    }
    void invalidate() const
    {
        // Nothing is repainted while the line is hidden, when it has no container, or before the
        // container has its window.
        if (!visible_ || !container_ || !container_->hwnd())
            return;
        const RECT r = area();
        // The area is marked for repainting without asking for its background to be erased.
        InvalidateRect(container_->hwnd(), &r, FALSE);
    }

    Surface* const container_;
    float x1_, y1_, x2_, y2_;
    COLORREF colour_ = RGB(128, 128, 128);
    int width_ = 1;
    bool enabled_ = true;
    bool visible_ = true;
};

struct Picture {
    const wchar_t* name;
    SIZE size; // in the program's pixels
};

// Each picture's resource name and size. Strip, and any value not listed, gives the strip.
Picture PictureOf(ui::Picture picture)
{
    switch (picture) {
    case ui::Picture::Face:
        return {L"FACE", {16, 16}};
    case ui::Picture::Calendar:
        return {L"CALENDAR", {16, 16}};
    case ui::Picture::Dial:
        return {L"DIAL", {140, 140}};
    case ui::Picture::Strip:
        break;
    }
    return {L"STRIP", {22, 149}};
}

template <typename T> std::unique_ptr<T> MakeSurface(std::unique_ptr<T> surface, const wchar_t* windowClass,
                                                      ui::Container& parent, ui::Place place)
{
    // The new surface takes its container's background before its window exists, so its first
    // paint matches; a parent that is not a surface leaves the default background.
    if (Surface* container = SurfaceOf(parent))
        surface->setBack(container->back());
    MakeChild(windowClass, u"", WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, parent, place, surface.get());
    return surface;
}

} // namespace

HBITMAP PictureBitmap(ui::Picture picture, bool dense)
{
    // Failed loads are cached too, as null, so a missing resource is logged once and not tried
    // again.
    static std::map<std::pair<ui::Picture, bool>, HBITMAP> loaded; // for the whole run
    const auto key = std::make_pair(picture, dense);
    const auto found = loaded.find(key);
    if (found != loaded.end())
        return found->second;
    std::wstring name = PictureOf(picture).name;
    // The dense variant is the same resource name with "_2X" added, for example "DIAL_2X".
    if (dense)
        name += L"_2X";
    const HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap)
        LogFailure(L"no picture " + name);
    loaded[key] = bitmap;
    return bitmap;
}

SIZE PictureSize(ui::Picture picture)
{
    return PictureOf(picture).size;
}

bool DrawPicture(HDC dc, ui::Picture picture, const RECT& where, UINT dpi)
{
    // Above 100 % the picture drawn at twice the density, scaled down: sharp, never blown up.
    HBITMAP bitmap = PictureBitmap(picture, dpi > 96);
    // When there is no bitmap at the wanted density, the other one is used and scaled.
    if (!bitmap)
        bitmap = PictureBitmap(picture, dpi <= 96);
    if (!bitmap)
        return false; // the background shows
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(source, bitmap);
    const int width = where.right - where.left;
    const int height = where.bottom - where.top;
    // bmHeight is negative for a top-down bitmap, hence the absolute value. At the same size the
    // bits are copied as they are.
    if (info.bmWidth == width && std::abs(info.bmHeight) == height) {
        BitBlt(dc, where.left, where.top, width, height, source, 0, 0, SRCCOPY);
    } else {
        // HALFTONE averages source pixels when the bitmap is shrunk; in this mode the brush origin
        // must be set afterwards, here to the viewport origin.
        SetStretchBltMode(dc, HALFTONE);
        POINT origin;
        GetViewportOrgEx(dc, &origin);
        SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
        StretchBlt(dc, where.left, where.top, width, height, source, 0, 0, info.bmWidth, std::abs(info.bmHeight),
                   SRCCOPY);
    }
    SelectObject(source, old);
    DeleteDC(source);
    return true;
}

std::unique_ptr<ui::Frame> Toolkit::frame(ui::Container& parent, std::string_view, ui::Place place)
{
    auto frame = std::make_unique<Frame>(place);
    // The frame is flat when its parent's root window is a tool window, and etched otherwise.
    frame->flat = InToolWindow(HwndOf(parent));
    return MakeSurface(std::move(frame), kFrameClass, parent, place);
}

std::unique_ptr<ui::PictureBox> Toolkit::pictureBox(ui::Container& parent, std::string_view, ui::Place place)
{
    return MakeSurface(std::make_unique<PictureBox>(std::nullopt), kPictureClass, parent, place);
}

std::unique_ptr<ui::PictureBox> Toolkit::picture(ui::Container& parent, std::string_view, ui::Picture picture,
                                                 ui::Place place)
{
    // Sized to its picture.
    const SIZE size = PictureSize(picture);
    // The picture's size in the program's pixels is multiplied by 15 to give the place's units, so
    // the dial's 140 pixels become 2100. Any size the caller gave is replaced.
    place.width = size.cx * 15;
    place.height = size.cy * 15;
    return MakeSurface(std::make_unique<PictureBox>(picture), kPictureClass, parent, place);
}

std::unique_ptr<ui::Line> Toolkit::line(ui::Container& parent, int x1, int y1, int x2, int y2)
{
    // The parent's surface, when it has one, draws the line; the ends are kept as floats in the
    // place's units.
    return std::make_unique<Line>(SurfaceOf(parent), float(x1), float(y1), float(x2), float(y2));
}

} // namespace wui
