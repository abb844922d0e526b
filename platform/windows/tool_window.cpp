#include "core/convert.h"
#include "platform/windows/controls.h"
#include "platform/windows/toolkit.h"

#include <windowsx.h>

namespace wui {
namespace {

constexpr int kBorderPx = 3; // the fixed dialog frame, drawn by the window itself

// The window system places windows in whole pixels: the place read back is whole pixels too.
float WholePixels(float twips)
{
    return float(TwipsToPixels(twips)) * 15.0f;
}

// The clock window: a popup above other windows and out of the task bar, with a raised
// three-pixel frame of its own around its inside.
class ToolWindow final : public Control<ui::ToolWindow, TopLevel> {
public:
    ToolWindow(std::u16string_view caption, ui::Place place)
    {
        back_ = RGB(224, 224, 224);
        left_ = WholePixels(float(place.left));
        top_ = WholePixels(float(place.top));
        // The place is the inside's; the frame takes 45 twips on each side.
        width_ = WholePixels(float(place.width + 90));
        height_ = WholePixels(float(place.height + 90));
        const UINT system = DpiOf(nullptr);
        if (!CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT, kToolWindowClass,
                             Wide(caption).c_str(), WS_POPUP | WS_CLIPCHILDREN, TwipsToPx(left_, system),
                             TwipsToPx(top_, system), TwipsToPx(width_, system), TwipsToPx(height_, system), nullptr,
                             nullptr, GetModuleHandleW(nullptr), static_cast<Surface*>(this)))
            LogFailure(L"no clock window");
        else if (DpiOf(hwnd_) != system)
            resize(); // on a screen of another density than the primary one
    }

    float left() const override { return left_; }
    float top() const override { return top_; }
    float width() const override { return width_; }
    float height() const override { return height_; }
    void setLeft(float twips) override
    {
        left_ = WholePixels(twips);
        move();
    }
    void setTop(float twips) override
    {
        top_ = WholePixels(twips);
        move();
    }
    void setWidth(float twips) override
    {
        width_ = WholePixels(twips);
        resize();
    }
    void setHeight(float twips) override
    {
        height_ = WholePixels(twips);
        resize();
    }
    void show() override
    {
        // Only the user's own act takes the focus from where it is.
        const bool activate = UserActNow() || activateWhenShown;
        activateWhenShown = false;
        ShowWindow(hwnd_, activate ? SW_SHOW : SW_SHOWNOACTIVATE);
        if (activate)
            SetForegroundWindow(hwnd_);
    }
    void hide() override { ShowWindow(hwnd_, SW_HIDE); }

    void placed(const RECT& program) override
    {
        left_ = float(program.left) * 15.0f;
        top_ = float(program.top) * 15.0f;
        width_ = float(program.right - program.left) * 15.0f;
        height_ = float(program.bottom - program.top) * 15.0f;
    }
    void adoptRealPlace() override
    {
        RECT real;
        if (!GetWindowRect(hwnd_, &real))
            return;
        const UINT system = DpiOf(nullptr);
        left_ = PxToTwips(real.left, system);
        top_ = PxToTwips(real.top, system);
    }

    bool answersRegistered() const override { return true; }

    bool preview(MSG& msg) override
    {
        // Key preview: keys for the window or any of its controls come here first.
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
            return false;
        const auto keyDown = KeyDown;
        if (!keyDown)
            return false;
        int code = int(msg.wParam);
        const int shift = (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
                          (GetKeyState(VK_MENU) < 0 ? 4 : 0);
        keyDown(code, shift);
        return code == 0;
    }

    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case WM_NCCALCSIZE:
            if (wParam) {
                auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
                const int border = Scaled(kBorderPx, DpiOf(hwnd_));
                InflateRect(&params->rgrc[0], -border, -border);
            } else {
                auto* rect = reinterpret_cast<RECT*>(lParam);
                const int border = Scaled(kBorderPx, DpiOf(hwnd_));
                InflateRect(rect, -border, -border);
            }
            return 0;
        case WM_NCPAINT:
            paintFrame();
            return 0;
        case WM_ACTIVATE:
            // A control chosen while the window was not active takes the focus now.
            if (LOWORD(wParam) != WA_INACTIVE && focusOnActivate && IsChild(hwnd_, focusOnActivate)) {
                SetFocus(focusOnActivate);
                focusOnActivate = nullptr;
                return 0;
            }
            break;
        case WM_NCACTIVATE:
            paintFrame();
            return TRUE;
        case WM_MOUSEMOVE:
            mouseMove(wParam, lParam);
            return 0;
        case WM_DPICHANGED: {
            // Moved to a screen of another density: the same size in twips, controls anew.
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            const UINT dpi = HIWORD(wParam);
            SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, TwipsToPx(width_, dpi),
                         TwipsToPx(height_, dpi), SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            Rescale(hwnd_, dpi);
            return 0;
        }
        case WM_CLOSE:
            unload(); // the window stays: the program decides
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            if (wParam)
                unload();
            return 0;
        default:
            break;
        }
        return Surface::handle(msg, wParam, lParam);
    }

private:
    void move()
    {
        const UINT system = DpiOf(nullptr);
        SetWindowPos(hwnd_, nullptr, TwipsToPx(left_, system), TwipsToPx(top_, system), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void resize()
    {
        const UINT dpi = DpiOf(hwnd_);
        SetWindowPos(hwnd_, nullptr, 0, 0, TwipsToPx(width_, dpi), TwipsToPx(height_, dpi),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void unload()
    {
        const auto unload = Unload;
        if (unload)
            unload();
    }

    void mouseMove(WPARAM wParam, LPARAM lParam)
    {
        const auto handler = MouseMove;
        // The tray's notifications come as this message with the mouse message in place of
        // x; the pointer is elsewhere then. A click on the icon is the user's own act.
        const DWORD at = GetMessagePos();
        POINT pointer{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
        ScreenToClient(hwnd_, &pointer);
        const bool real = pointer.x == GET_X_LPARAM(lParam) && pointer.y == GET_Y_LPARAM(lParam);
        if (real) {
            const UINT dpi = DpiOf(hwnd_);
            const int shift = (wParam & MK_SHIFT ? 1 : 0) | (wParam & MK_CONTROL ? 2 : 0);
            if (handler)
                handler(0, shift, PxToTwips(pointer.x, dpi), PxToTwips(pointer.y, dpi));
            return;
        }
        const UINT message = LOWORD(lParam);
        if (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK)
            NoteUserAct();
        if (handler)
            handler(0, 0, float(LOWORD(lParam)) * 15.0f, float(HIWORD(lParam)) * 15.0f);
    }

    void paintFrame()
    {
        // A raised three-pixel dialog frame: light above and left, dark below and right.
        const HDC dc = GetWindowDC(hwnd_);
        if (!dc)
            return;
        RECT r;
        GetWindowRect(hwnd_, &r);
        OffsetRect(&r, -r.left, -r.top);
        const int border = Scaled(kBorderPx, DpiOf(hwnd_));
        const COLORREF rings[][2] = {
            {RGB(224, 224, 224), RGB(64, 64, 64)}, {RGB(255, 255, 255), RGB(128, 128, 128)}, {back_, back_}};
        const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(DC_PEN));
        for (int i = 0; i < border; ++i) {
            const auto& ring = rings[std::min(i * kBorderPx / border, kBorderPx - 1)];
            const RECT q{r.left + i, r.top + i, r.right - 1 - i, r.bottom - 1 - i};
            SetDCPenColor(dc, ring[0]);
            MoveToEx(dc, q.left, q.bottom, nullptr);
            LineTo(dc, q.left, q.top);
            LineTo(dc, q.right + 1, q.top);
            SetDCPenColor(dc, ring[1]);
            MoveToEx(dc, q.left, q.bottom, nullptr);
            LineTo(dc, q.right, q.bottom);
            LineTo(dc, q.right, q.top - 1);
        }
        SelectObject(dc, oldPen);
        ReleaseDC(hwnd_, dc);
    }

    float left_ = 0;
    float top_ = 0;
    float width_ = 0;
    float height_ = 0;
};

} // namespace

std::unique_ptr<ui::ToolWindow> Toolkit::toolWindow(std::string_view, std::u16string_view caption, ui::Place place)
{
    RegisterClasses();
    return std::make_unique<ToolWindow>(caption, place);
}

} // namespace wui
