/*
 * Ties the program's Win32 windows to their C++ objects and runs the message loop around them. A
 * window made with a surface class is bound to the object passed as its creation parameter when
 * SurfaceProc sees WM_NCCREATE. From then on, each message goes to that object's handle method
 * until WM_NCDESTROY unbinds it. A second map keeps each child's place in twips, so Rescale can
 * set the children out again at a new screen density. HandleMessage marks whether the message
 * being dispatched is the user's own input; UserActNow reads that mark, and NoteUserAct and
 * UserAct set it. The window classes are registered once, on first use.
 */
#include "platform/windows/toolkit.h"

#include "core/convert.h"
#include "platform/windows/controls.h"

#include <commctrl.h>

#include <cmath>
#include <map>
#include <unordered_map>

ui::Toolkit& ui::SystemToolkit()
{
    // One toolkit for the whole run; RegisterClasses does its work only on its first call.
    static wui::Toolkit toolkit;
    wui::RegisterClasses();
    return toolkit;
}

namespace wui {

const wchar_t* const kToolWindowClass = L"Dnivo.ToolWindow";
const wchar_t* const kDialogClass = L"Dnivo.Dialog";
const wchar_t* const kPictureClass = L"Dnivo.Picture";
const wchar_t* const kFrameClass = L"Dnivo.Frame";
namespace {
const wchar_t* const kMessageClass = L"Dnivo.Message";

std::unordered_map<HWND, Native*>& natives()
{
    // Handle to object for every attached window: attach adds the entry, and detach or the
    // destructors remove it.
    static std::unordered_map<HWND, Native*> map;
    return map;
}

// Where each control was put, for another density.
std::unordered_map<HWND, ui::Place>& places()
{
    // Filled in twips by MakeChild and Replaced, and emptied when the window or its object goes.
    static std::unordered_map<HWND, ui::Place> map;
    return map;
}

std::map<UINT, std::vector<std::function<void(WPARAM, LPARAM)>>>& registered()
{
    // Handlers for registered messages by message number; several may share a number and are
    // called in the order they were added.
    static std::map<UINT, std::vector<std::function<void(WPARAM, LPARAM)>>> map;
    return map;
}

// The user's act: an input message being handled (set by the loop), or one noted by the
// program or a menu command (until the outermost window procedure returns). Either holds
// only while that message is the thread's current one: a message that a modal loop (an open
// menu) takes in the meantime, a hover, is no act of the user's.
bool inputAct = false;
// inputTime and notedTime hold the message time of the act, and UserActNow compares them with the
// current one.
LONG inputTime = 0;
bool notedAct = false;
LONG notedTime = 0;
bool notedInProc = false; // else before the loop handles its next message (the program's start)
// Nesting depth of handle calls made by SurfaceProc.
int procDepth = 0;

LRESULT CALLBACK SurfaceProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Binding here lets the object see the messages after WM_NCCREATE; a window made with a null
    // parameter stays unbound and gets default handling.
    if (msg == WM_NCCREATE) {
        auto* surface = static_cast<Surface*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (surface)
            surface->attach(hwnd);
    }
    auto* surface = dynamic_cast<Surface*>(NativeOf(hwnd));
    if (!surface)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    // A broadcast reaches every top-level window: the clock window alone answers it.
    if (msg >= 0xC000 && dynamic_cast<TopLevel*>(surface) && dynamic_cast<TopLevel*>(surface)->answersRegistered()) {
        const auto found = registered().find(msg);
        if (found != registered().end()) {
            const auto handlers = found->second; // a handler may register more
            for (const auto& handler : handlers)
                handler(wParam, lParam);
            // A registered message with handlers ends here; one without handlers goes on to the
            // object like any other.
            return 0;
        }
    }
    // After this, the object keeps no handle, so its destructor does not destroy the window a
    // second time.
    if (msg == WM_NCDESTROY) {
        places().erase(hwnd);
        surface->detach();
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    ++procDepth;
    // The surface may be gone when handle returns (a dialog's Unload destroys its form).
    const LRESULT result = surface->handle(msg, wParam, lParam);
    // Only the outermost return clears an act noted inside a window procedure, so a nested message
    // sent in between still sees it.
    if (--procDepth == 0 && notedInProc)
        notedAct = false;
    return result;
}

LRESULT CALLBACK MessageProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The message window handles only timers, and wParam tells OnTimer which timer fired.
    if (msg == WM_TIMER) {
        OnTimer(wParam);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool isInput(const MSG& msg)
{
    // Only these messages count as the user's act while the loop dispatches them; a mouse move or
    // a key up does not.
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
        return true;
    default:
        return false;
    }
}

} // namespace

void LogFailure(std::wstring_view what)
{
    // Read first, before the string work can change the last error.
    const DWORD error = GetLastError();
    std::wstring line = L"Dnivo: ";
    line += what;
    line += L" (error " + std::to_wstring(error) + L")\n";
    OutputDebugStringW(line.c_str());
}

UINT DpiOf(HWND hwnd)
{
    // A null handle asks for the system density; a zero answer falls back to 96.
    const UINT dpi = hwnd ? GetDpiForWindow(hwnd) : GetDpiForSystem();
    return dpi ? dpi : 96;
}

int Scaled(int pixels, UINT dpi)
{
    // Rounds to the nearest pixel: 3 px at 144 dpi is 4.5, which nearbyint in the default rounding
    // mode makes 4.
    return dpi == 96 ? pixels : int(std::nearbyint(pixels * double(dpi) / 96.0));
}

int TwipsToPx(double twips, UINT dpi)
{
    return Scaled(TwipsToPixels(twips), dpi);
}

float PxToTwips(int px, UINT dpi)
{
    // 1440 twips to the inch: 150 px at 144 dpi is 150 × 1440 / 144 = 1500 twips.
    return float(px * 1440.0 / dpi);
}

Native::~Native()
{
    // The entries go before DestroyWindow, so the window's last messages find no object and get
    // default handling.
    if (hwnd_) {
        natives().erase(hwnd_);
        places().erase(hwnd_);
        if (IsWindow(hwnd_))
            DestroyWindow(hwnd_);
    }
}

void Native::attach(HWND hwnd)
{
    hwnd_ = hwnd;
    natives()[hwnd] = this;
}

void Native::rescaled(UINT dpi)
{
    // Only plain controls take a new dialog font here; surfaces draw their own text.
    if (!dynamic_cast<Surface*>(this))
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont(dpi)), TRUE);
}

void Rescale(HWND top, UINT dpi)
{
    // Children at any depth go back to their places in twips at the new density, which travels as
    // the enumeration's data.
    EnumChildWindows(
        top,
        [](HWND child, LPARAM data) -> BOOL {
            const UINT dpi = UINT(data);
            const auto found = places().find(child);
            if (found != places().end()) {
                const ui::Place& p = found->second;
                SetWindowPos(child, nullptr, TwipsToPx(p.left, dpi), TwipsToPx(p.top, dpi), TwipsToPx(p.width, dpi),
                             TwipsToPx(p.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
            }
            if (Native* native = NativeOf(child))
                native->rescaled(dpi);
            return TRUE;
        },
        LPARAM(dpi));
    // RDW_FRAME also repaints the frames, whose borders depend on the density.
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void Replaced(HWND hwnd, ui::Place place)
{
    // A control moved by the program keeps its new place for the next change of density.
    places()[hwnd] = place;
}

void Native::detach()
{
    natives().erase(hwnd_);
    places().erase(hwnd_);
    hwnd_ = nullptr;
}

Native* NativeOf(HWND hwnd)
{
    const auto found = natives().find(hwnd);
    return found == natives().end() ? nullptr : found->second;
}

HWND HwndOf(const ui::Control& control)
{
    const auto* native = dynamic_cast<const Native*>(&control);
    return native ? native->hwnd() : nullptr;
}

Surface* SurfaceOf(ui::Container& container)
{
    return dynamic_cast<Surface*>(&container);
}

TopLevel* TopLevelOf(HWND hwnd)
{
    // The root ancestor's object, or null when the root has none or is not a TopLevel.
    return dynamic_cast<TopLevel*>(NativeOf(GetAncestor(hwnd, GA_ROOT)));
}

Surface::~Surface()
{
    if (hwnd_) {
        // No message reaches the half-destroyed object.
        natives().erase(hwnd_);
        places().erase(hwnd_);
        if (IsWindow(hwnd_))
            DestroyWindow(hwnd_);
        hwnd_ = nullptr;
    }
    // The brush belongs to the surface and is made lazily by backBrush.
    if (brush_)
        DeleteObject(brush_);
}

void Surface::setBack(COLORREF colour)
{
    back_ = colour;
    if (brush_)
        DeleteObject(brush_);
    // backBrush makes it again in the new colour on the next paint.
    brush_ = nullptr;
    if (hwnd_)
        InvalidateRect(hwnd_, nullptr, FALSE);
}

HBRUSH Surface::backBrush()
{
    if (!brush_)
        brush_ = CreateSolidBrush(back_);
    return brush_;
}

void Surface::remove(const Drawable* drawable)
{
    // Removes every entry of this drawable, not only the first.
    std::erase(drawables_, drawable);
}

void Surface::paint(HDC dc, const RECT& area)
{
    FillRect(dc, &area, backBrush());
    // Drawn in the order of drawables_, each later one over the earlier ones.
    paintDrawables(dc);
}

void Surface::paintDrawables(HDC dc)
{
    const UINT dpi = DpiOf(hwnd_);
    for (const Drawable* drawable : drawables_)
        drawable->draw(dc, dpi);
}

LRESULT Surface::handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
        // Only a control's notification carries its handle in lParam; menu and accelerator
        // commands go to the default procedure.
        if (lParam) {
            if (Native* control = NativeOf(reinterpret_cast<HWND>(lParam)))
                control->notify(HIWORD(wParam));
            return 0;
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        // Labels and buttons on the container's own background.
        const HDC dc = reinterpret_cast<HDC>(wParam);
        const Native* control = NativeOf(reinterpret_cast<HWND>(lParam));
        // A control without a colour of its own takes the system's button text colour.
        const auto colour = control ? control->textColour() : std::nullopt;
        SetTextColor(dc, colour ? *colour : GetSysColor(COLOR_BTNTEXT));
        SetBkColor(dc, back_);
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(backBrush());
    }
    case WM_ERASEBKGND:
        return 1; // all of it in WM_PAINT, off-screen first
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(hwnd_, &ps);
        const RECT& area = ps.rcPaint;
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        // An empty area still passes through BeginPaint and EndPaint, which validate the window.
        if (width > 0 && height > 0) {
            const HDC memory = CreateCompatibleDC(dc);
            const HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
            const HGDIOBJ old = SelectObject(memory, bitmap);
            // The bitmap covers only the area, so the origin is shifted to let paint use window
            // coordinates; it is reset before the copy.
            SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
            paint(memory, area);
            SetViewportOrgEx(memory, 0, 0, nullptr);
            BitBlt(dc, area.left, area.top, width, height, memory, 0, 0, SRCCOPY);
            SelectObject(memory, old);
            DeleteObject(bitmap);
            DeleteDC(memory);
        }
        EndPaint(hwnd_, &ps);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

LRESULT TopLevel::handleTopLevel(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = false;
    switch (msg) {
    case WM_ACTIVATE:
        // On leaving, the focused child is kept, so it can be focused again when the window is
        // next active.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(hwnd_, focus))
                focusOnActivate = focus;
        } else if (focusOnActivate && IsWindow(focusOnActivate) && IsChild(hwnd_, focusOnActivate)) {
            SetFocus(focusOnActivate);
            handled = true;
        } else if (const HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE)) {
            SetFocus(first);
            handled = true;
        }
        break;
    case WM_NEXTDLGCTL: {
        // Tab and the arrows of the dialog keyboard: to the control given, or the next stop.
        HWND next = nullptr;
        // A nonzero LOWORD of lParam makes wParam the control itself; otherwise a nonzero wParam
        // goes back to the previous stop.
        if (LOWORD(lParam)) {
            next = reinterpret_cast<HWND>(wParam);
        } else {
            const HWND focus = GetFocus();
            next = GetNextDlgTabItem(hwnd_, focus && IsChild(hwnd_, focus) ? focus : nullptr, wParam != 0);
        }
        if (next) {
            // An edit box gets its whole text selected, as in a dialog.
            if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                SendMessageW(next, EM_SETSEL, 0, -1);
            SetFocus(next);
        }
        handled = true;
        break;
    }
    default:
        break;
    }
    // The result counts only when handled is set, and it is then zero.
    return 0;
}

HWND MakeChild(const wchar_t* windowClass, std::u16string_view text, DWORD style, DWORD exStyle, ui::Container& parent,
               ui::Place place, Surface* surface)
{
    static int nextId = 100; // clear of IDOK and IDCANCEL
    const HWND parentHwnd = HwndOf(parent);
    // The child is placed in pixels at its parent's density.
    const UINT dpi = DpiOf(parentHwnd);
    const int left = TwipsToPx(place.left, dpi);
    const int top = TwipsToPx(place.top, dpi);
    const HWND hwnd =
        CreateWindowExW(exStyle, windowClass, Wide(text).c_str(), style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, left,
                        top, TwipsToPx(place.width, dpi), TwipsToPx(place.height, dpi), parentHwnd,
                        reinterpret_cast<HMENU>(INT_PTR(nextId++)), GetModuleHandleW(nullptr), surface);
    if (!hwnd) {
        LogFailure(std::wstring(L"no window of class ") + windowClass);
        return nullptr;
    }
    places()[hwnd] = place;
    // Made after a container it overlaps, it is drawn above it (the Tab order, a cycle, stays).
    RECT mine;
    GetWindowRect(hwnd, &mine);
    HWND above = nullptr;
    // Keeps the last overlapping surface found while walking back with GW_HWNDPREV; the new child
    // is then put directly before it in the sibling order.
    for (HWND sibling = GetWindow(hwnd, GW_HWNDPREV); sibling; sibling = GetWindow(sibling, GW_HWNDPREV)) {
        RECT theirs, common;
        GetWindowRect(sibling, &theirs);
        if (dynamic_cast<Surface*>(NativeOf(sibling)) && IntersectRect(&common, &mine, &theirs))
            above = sibling;
    }
    if (above) {
        const HWND before = GetWindow(above, GW_HWNDPREV);
        SetWindowPos(hwnd, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // Surfaces draw their own text; a plain control gets the dialog font at the parent's density,
    // with no redraw.
    if (!surface)
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont(dpi)), FALSE);
    return hwnd;
}

std::wstring Wide(std::u16string_view text)
{
    // Copies each UTF-16 unit into a 16-bit wchar_t, so surrogate pairs pass through unchanged.
    return std::wstring(text.begin(), text.end());
}

std::u16string TextOf(HWND hwnd)
{
    const int length = GetWindowTextLengthW(hwnd);
    // Room for the NUL; the string is then cut to the count actually copied.
    std::wstring text(size_t(length) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(hwnd, text.data(), length + 1)));
    return std::u16string(text.begin(), text.end());
}

HFONT DialogFont(UINT dpi, bool bold)
{
    static std::map<std::pair<UINT, bool>, HFONT> fonts; // for the whole run
    // One font per density and weight, made on first use; the reference puts the new font straight
    // into the map.
    HFONT& font = fonts[{dpi, bold}];
    if (!font)
        font = MakeFont({u"MS Sans Serif", 8.25, bold}, dpi);
    return font;
}

HFONT MakeFont(const ui::Font& font, UINT dpi)
{
    // MS Sans Serif is a bitmap font of few sizes and Western letters; its TrueType twin has
    // the same metrics and every density.
    std::wstring name = Wide(font.name);
    if (name == L"MS Sans Serif")
        name = L"Microsoft Sans Serif";
    LOGFONTW lf{};
    // A negative height asks for the character height: 8.25 points is 11 px at 96 dpi, and at 144
    // dpi 16.5, which lround makes 17.
    lf.lfHeight = -LONG(std::lround(font.points * dpi / 72.0));
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    // At most LF_FACESIZE−1 characters are copied; the zeroed record keeps the last one a NUL.
    wcsncpy(lf.lfFaceName, name.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

void FocusControl(HWND hwnd)
{
    if (!hwnd)
        return;
    const HWND top = GetAncestor(hwnd, GA_ROOT);
    // Only an active, visible window takes the focus at once; otherwise the control is kept for
    // the window's next WM_ACTIVATE.
    if (top && GetActiveWindow() == top && IsWindowVisible(top)) {
        SetFocus(hwnd);
        return;
    }
    if (TopLevel* window = TopLevelOf(hwnd))
        window->focusOnActivate = hwnd;
}

bool UserActNow()
{
    const LONG now = GetMessageTime();
    // Each flag counts only while the current message has the time it was set for.
    return (inputAct && now == inputTime) || (notedAct && now == notedTime);
}

// The current message counts as the user's act while the object lives; its destructor puts back
// the previous state, so instances nest.
UserAct::UserAct() : was_(notedAct), wasTime_(notedTime)
{
    notedAct = true;
    notedTime = GetMessageTime();
}

UserAct::~UserAct()
{
    notedAct = was_;
    notedTime = wasTime_;
}

HWND MessageWindow()
{
    // Made on the first call; a HWND_MESSAGE window is never shown and gets no broadcasts.
    static HWND hwnd = [] {
        RegisterClasses();
        return CreateWindowExW(0, kMessageClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                               nullptr);
    }();
    return hwnd;
}

HWND HiddenOwner()
{
    // A hidden popup, kept out of the task bar by WS_EX_TOOLWINDOW, made on the first call.
    static HWND hwnd = [] {
        RegisterClasses();
        return CreateWindowExW(WS_EX_TOOLWINDOW, kMessageClass, L"Dnivo", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }();
    return hwnd;
}

void RegisterClasses()
{
    static const bool done = [] {
        // The static makes this run once, however many callers there are.
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        const HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(1));
        for (const wchar_t* name : {kToolWindowClass, kDialogClass, kPictureClass, kFrameClass}) {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = SurfaceProc;
            wc.hInstance = instance;
            wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            wc.hIcon = icon;
            wc.lpszClassName = name;
            // Only the dialog and clock-window classes receive double-clicks.
            wc.style = name == kDialogClass || name == kToolWindowClass ? CS_DBLCLKS : 0;
            RegisterClassExW(&wc);
        }
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = MessageProc;
        wc.hInstance = instance;
        wc.lpszClassName = kMessageClass;
        RegisterClassExW(&wc);
        return true;
    }();
    (void)done;
}

} // namespace wui

void NoteUserAct()
{
    wui::notedAct = true;
    wui::notedTime = GetMessageTime();
    // When noted inside a window procedure, the act lasts until the outermost one returns;
    // otherwise, until HandleMessage finishes its message.
    wui::notedInProc = wui::procDepth > 0;
}

void OnRegisteredMessage(const wchar_t* name, std::function<void(WPARAM, LPARAM)> handler)
{
    const UINT message = RegisterWindowMessageW(name);
    // Zero means registration failed, and the handler is dropped.
    if (message)
        wui::registered()[message].push_back(std::move(handler));
}

bool HandleMessage(MSG& msg)
{
    using namespace wui;
    const HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    // Key preview and the input mark apply only to messages whose root window is a TopLevel.
    TopLevel* const window = root ? dynamic_cast<TopLevel*>(NativeOf(root)) : nullptr;
    const bool was = inputAct;
    const LONG wasTime = inputTime;
    // Saved and restored around the dispatch, so a nested loop leaves the outer message's mark as
    // it was.
    inputAct = window && isInput(msg);
    inputTime = LONG(msg.time);
    bool dispatched = false;
    if (window && window->preview(msg)) {
        // used up by the window's key preview or the dialog keyboard
    } else {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        dispatched = true;
    }
    inputAct = was;
    inputTime = wasTime;
    // An act noted during this message ends with it.
    notedAct = false;
    return dispatched;
}

int RunMessageLoop()
{
    MSG msg;
    for (;;) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // WM_QUIT brings its exit code in wParam; −1 is a GetMessage error.
        if (got == 0)
            return int(msg.wParam);
        if (got == -1)
            return 1;
        HandleMessage(msg);
    }
}
