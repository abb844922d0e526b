// The Win32 toolkit driven by real messages through the program's own message handling, on
// a display (Wine on Xvfb): the dialogs' keyboard, the clock window's key preview and tray
// messages, the picture holders' capture and drawing, the timers.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>

#include "platform/windows/toolkit.h"

#undef HWND_TOPMOST
#undef SWP_NOACTIVATE
#undef SWP_SHOWWINDOW

#include "../core/support.h"
#include "forms/form2.h"
#include "forms/form3.h"
#include "platform/toolkit.h"
#include "platform/window.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace std::chrono;

namespace {

// As the program's manifest says: per-monitor aware, the toolkit scales by each window's density.
const bool dpiAware = SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);

// Returns the toolkit window's handle as the system's HWND, so that the Win32 calls in these tests
// can take it.
HWND Hwnd(const ui::Window& window)
{
    return reinterpret_cast<HWND>(api::WindowHandle(window));
}

// The control's window: the first child of the dialog with that text, or the focus's.
HWND Child(HWND parent, const wchar_t* text)
{
    // Carries the wanted text into the enumeration callback and the match back out through its
    // LPARAM; found stays null when no child has that text.
    struct Search {
        const wchar_t* text;
        HWND found;
    } search{text, nullptr};
    // EnumChildWindows visits children of children too, so controls inside frames are found; the
    // callback's FALSE stops the walk, so the first match in enumeration order wins.
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            wchar_t buffer[256];
            // The text is read into 256 characters at most, so a longer text can never compare
            // equal.
            GetWindowTextW(child, buffer, 256);
            if (lstrcmpW(buffer, s->text) != 0)
                return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Drains what is queued without waiting and returns once the queue is empty. Posted messages reach
// the program only when pumped, which is why each helper below that posts also pumps.
void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        HandleMessage(msg);
}

// Handles messages until the condition holds (generous: the machine may be loaded).
bool PumpUntil(const std::function<bool()>& condition, int ms = 10000)
{
    // The deadline defaults to 10 s; the condition is checked before the deadline, so one that
    // already holds returns true at once.
    const auto end = steady_clock::now() + milliseconds(ms);
    while (!condition()) {
        if (steady_clock::now() > end)
            return false;
        // The 20 ms timeout wakes the loop even when no input arrives, so the deadline is checked
        // regularly and the condition is tested again after each wait.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        Pump();
    }
    return true;
}

// Handles messages for the whole time whatever happens; the tests use it to show that something
// does not happen (no further tick, no second call) or to let pending work be handled.
void PumpFor(int ms)
{
    const auto end = steady_clock::now() + milliseconds(ms);
    while (steady_clock::now() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        Pump();
    }
}

// A key pressed in the window that has the focus, as the system queues it.
void Key(WPARAM key)
{
    const HWND focus = GetFocus();
    REQUIRE(focus != nullptr);
    // lParam 1 is a repeat count of 1; the key up's 0xC0000001 also sets bit 30 (the key was down)
    // and bit 31 (being released), as the system sets them.
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
    Pump();
}

// The same, handling only the key press itself.
void KeyAlone(WPARAM key)
{
    const HWND focus = GetFocus();
    REQUIRE(focus != nullptr);
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    // Takes only the key press out of the focus window's queue and handles it, leaving anything it
    // posts still queued. The tests can then check state while that work is still pending, such as
    // Unload not yet run.
    MSG msg;
    REQUIRE(PeekMessageW(&msg, focus, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    HandleMessage(msg);
}

void Type(const wchar_t* text)
{
    // Only WM_CHAR is posted, with a repeat count of 1, so code that reacts to WM_KEYDOWN never
    // sees these characters; the focus is read again for each character.
    for (; *text; ++text)
        PostMessageW(GetFocus(), WM_CHAR, *text, 1);
    Pump();
}

// Shows a dialog as the user's act (the tray menu's command) would, and waits for the focus.
void ShowActive(HWND hwnd)
{
    // REQUIRE ends the test when, within the 10 s, the dialog is not active or the focus is not
    // inside it.
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    REQUIRE(PumpUntil([hwnd] { return GetActiveWindow() == hwnd && GetFocus() && IsChild(hwnd, GetFocus()); }));
}

std::u16string Text(HWND hwnd)
{
    // At most 511 characters are read; each UTF-16 unit is copied as it is into the u16string.
    wchar_t buffer[512];
    const int n = GetWindowTextW(hwnd, buffer, 512);
    return std::u16string(buffer, buffer + n);
}

// Answers the dialog's reads with fixed values and records its writes. hideMs starts at -1, so a
// test can tell a written delay (12000 below) from none.
struct Target final : SettingsTarget {
    int autoHideMs() const override { return 5000; }
    void setAutoHideMs(int ms) override { hideMs = ms; }
    std::int16_t language() const override { return 0; }
    void setLanguage(std::int16_t) override {}
    void applyDisplayMode(const std::u16string& mode) override { applied = mode; }
    int hideMs = -1;
    std::u16string applied;
};

// Supplies the values the settings dialog reads when it opens, and counts calls to write in a
// counter it holds by reference. The count thus stays readable from the test while the form owns
// the Record.
struct Record final : SettingsRecord {
    explicit Record(int& writes) : writes(writes) {}
    double Ukazokno() const override { return 0; }
    bool UkazhnedTicked() const override { return true; }
    std::u16string ZobrM() const override { return u"2"; }
    void write(const Values&) override { ++writes; }
    int& writes;
};

// Target and writes are declared before form because the form takes references to them, and
// members are initialised in declaration order. dialog comes after form because it reads
// form.window.
struct Settings {
    Target target;
    int writes = 0;
    bool unloaded = false;
    Form2 form{ui::SystemToolkit(), nullptr, target, std::make_unique<Record>(writes)};
    HWND dialog = Hwnd(*form.window);

    Settings()
    {
        // Unload is hooked before the dialog is shown, so every way of closing it below is seen.
        form.window->Unload = [this] { unloaded = true; };
        ShowActive(dialog);
    }
};

// The window of any control, through the dialog's children: the toolkit names only windows.
HWND Of(HWND dialog, const wchar_t* text)
{
    // REQUIRE stops the test when no control of the dialog has that text.
    const HWND hwnd = Child(dialog, text);
    REQUIRE(hwnd != nullptr);
    return hwnd;
}

// The lookup dialog's box: the control after its caption.
HWND HwndOfBox(HWND dialog)
{
    // The box is the caption's next sibling in z-order; the lookup test checks this order by going
    // from the focused box back to the caption.
    return GetWindow(Of(dialog, L"Datum / jméno:"), GW_HWNDNEXT);
}

} // namespace

TEST_CASE("settings dialog: Tab order, option groups and the keys of its buttons")
{
    Settings d;
    const HWND dlg = d.dialog;
    const HWND option1 = Of(dlg, L"ukázat při přejetí myší přes ikonu na hlavním panelu");
    const HWND option2 = Of(dlg, L"zobrazit po kliknutí na ikonu v hlavním panelu");
    const HWND option3 = Of(dlg, L"pouze ručičkové (analogové) hodiny");
    const HWND option4 = Of(dlg, L"pouze digitální hodiny s dalšími informacemi");
    const HWND option5 = Of(dlg, L"obojí");
    const HWND option6 = Of(dlg, L"Čeština");
    const HWND option7 = Of(dlg, L"Slovenčina");
    const HWND check1 = Of(dlg, L"ukázat při spuštění programu (resp. po startu Windows)");
    const HWND ok = Of(dlg, L"OK");
    const HWND storno = Of(dlg, L"Storno");
    const HWND text1 = Of(dlg, L"5");

    SUBCASE("Tab walks the controls in order, entering each group at its choice")
    {
        CHECK(GetFocus() == option1);
        // The walk wraps from Storno back to option1. option2, option3, option4 and option7 are
        // passed over because Tab enters each group only at its checked option, which here is
        // option1, option5 and option6.
        const std::vector<HWND> order{text1, check1, option5, option6, ok, storno, option1};
        for (HWND expected : order) {
            Key(VK_TAB);
            CHECK(GetFocus() == expected);
        }
        // Only the first option of a group starts it.
        CHECK((GetWindowLongPtrW(option1, GWL_STYLE) & WS_GROUP) != 0);
        // option2 shares option1's group, since it lacks the flag that starts a new one.
        CHECK((GetWindowLongPtrW(option2, GWL_STYLE) & WS_GROUP) == 0);
        CHECK((GetWindowLongPtrW(option3, GWL_STYLE) & WS_GROUP) != 0);
        CHECK((GetWindowLongPtrW(option6, GWL_STYLE) & WS_GROUP) != 0);
    }

    SUBCASE("the arrows move the choice within its group alone")
    {
        SetFocus(option5);
        // option3, option4 and option5 form one group, so Down from its last member goes to
        // option3 and checks it.
        Key(VK_DOWN); // wraps around within the group
        CHECK(GetFocus() == option3);
        CHECK(d.form.Option3->value());
        CHECK_FALSE(d.form.Option5->value());
        Key(VK_UP);
        CHECK(GetFocus() == option5);
        // The arrows both move the focus and check the option they land on, so option4 now holds
        // the group's choice.
        Key(VK_UP);
        CHECK(GetFocus() == option4);
        CHECK(d.form.Option4->value());
        SetFocus(option6);
        // Right moves within the language group just as Down does within the display group.
        Key(VK_RIGHT);
        CHECK(GetFocus() == option7);
        CHECK(d.form.Option7->value());
        CHECK_FALSE(d.form.Option6->value());
        // The other groups keep their choices.
        CHECK(d.form.Option4->value());
        CHECK(d.form.Option1->value());
        CHECK_FALSE(d.form.Option2->value());
        // Tab leaves a group from its choice, and comes back to it.
        Key(VK_TAB);
        // option7 is the last control before OK in Tab order.
        CHECK(GetFocus() == ok);
    }

    SUBCASE("Enter in the box presses OK, once the handler returned Unload follows")
    {
        SetFocus(text1);
        Type(L"\b"); // the box selects its text when it takes the focus
        PumpFor(50);
        Type(L"12");
        CHECK(d.form.Text1->text() == u"12");
        // Handling Enter closes the dialog at once: the box's 12 is written to the target in
        // milliseconds, 12 × 1000 = 12000, and the record is written once.
        Key(VK_RETURN);
        CHECK(d.writes == 1);
        CHECK(d.target.hideMs == 12000);
        CHECK_FALSE(IsWindowVisible(dlg));
        // Unload comes only after the key's handling is over, so messages must be pumped for it.
        CHECK(PumpUntil([&] { return d.unloaded; }));
    }

    SUBCASE("Enter on Storno presses Storno")
    {
        SetFocus(storno);
        Key(VK_RETURN);
        // Storno writes nothing to the record.
        CHECK(d.writes == 0);
        CHECK(PumpUntil([&] { return d.unloaded; }));
    }

    SUBCASE("Escape presses Storno")
    {
        SetFocus(option3);
        // Only the key press is handled here, so what is checked next shows the state before any
        // message it posted is pumped.
        KeyAlone(VK_ESCAPE);
        CHECK(d.writes == 0);
        CHECK_FALSE(IsWindowVisible(dlg));
        CHECK_FALSE(d.unloaded); // not while the key is handled
        CHECK(PumpUntil([&] { return d.unloaded; }));
    }

    SUBCASE("the close box presses Storno")
    {
        // WM_SYSCOMMAND with SC_CLOSE is the message the close box sends.
        PostMessageW(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
        CHECK(PumpUntil([&] { return d.unloaded; }));
        CHECK(d.writes == 0);
    }

    SUBCASE("a box with a wrong delay shows 0, selected")
    {
        SetFocus(text1);
        PumpFor(50);
        // The focused box has its text selected, so the x replaces it. A delay that is not a
        // number is shown as 0 and selected again.
        Type(L"x");
        CHECK(d.form.Text1->text() == u"0");
        // from and to start at values unlike the expected 0 and 1, so a call that fills nothing
        // fails the checks.
        DWORD from = 1, to = 0;
        // EM_GETSEL from 0 to 1 is a selection of exactly the one character 0.
        SendMessageW(text1, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        CHECK(from == 0);
        CHECK(to == 1);
    }
}

TEST_CASE("lookup dialog: the answer to a typed name, Enter and Escape close it")
{
    bool unloaded = false;
    // Today is fixed at 13 December 2026 and the language at 0, so the answers below do not depend
    // on the machine's clock.
    Form3 form(
        ui::SystemToolkit(), nullptr, [] { return year_month_day{year{2026}, month{12}, day{13}}; },
        [] { return std::int16_t(0); });
    form.window->Unload = [&] { unloaded = true; };
    const HWND dlg = Hwnd(*form.window);
    CHECK(form.window->caption() == u"Datum / jméno");
    ShowActive(dlg);
    const HWND label2 = Of(dlg, L"---");
    // The box has the focus, and typing goes there.
    Type(L"Adam");
    CHECK(form.Text1->text() == u"Adam");
    CHECK(Text(label2) == u"Adam a Eva, Štědrý den slaví 24.12.");
    // From 13.12.2026 to 24.12.2026 is 24 − 13 = 11 days.
    CHECK(Utf8(form.Label3->text()).find("24.12.2026  (za 11 dní)") != std::string::npos);
    // A label that names the box comes just before it.
    CHECK(Text(GetWindow(GetFocus(), GW_HWNDPREV)) == u"Datum / jméno:");
    // The button over the frame is drawn above it, and Tab goes between the two.
    const HWND box = GetFocus();
    const HWND close = Of(dlg, L"Zavřít");
    RECT r;
    GetWindowRect(close, &r);
    // A point 3 pixels inside the button's corner belongs to the button, not to the frame it lies
    // over.
    CHECK(WindowFromPoint({r.left + 3, r.top + 3}) == close);
    Key(VK_TAB);
    CHECK(GetFocus() == close);
    Key(VK_TAB);
    CHECK(GetFocus() == box);

    // doctest runs the case once for each subcase, building the form and running the shared part
    // again each time, so the checks after them run after Enter and after Escape.
    SUBCASE("Enter") { KeyAlone(VK_RETURN); }
    SUBCASE("Escape") { KeyAlone(VK_ESCAPE); }
    CHECK_FALSE(IsWindowVisible(dlg));
    // The dialog is hidden while the key is handled; Unload is still to come.
    CHECK_FALSE(unloaded);
    CHECK(PumpUntil([&] { return unloaded; }));
}

TEST_CASE("timers: 0 never fires, 50 ms does, and a disabled one is silent")
{
    // An interval of 0 with the timer enabled never ticks; the third timer is created disabled.
    auto silent = ui::SystemToolkit().timer(0, true);
    auto quick = ui::SystemToolkit().timer(50, true);
    auto off = ui::SystemToolkit().timer(50, false);
    int silentTicks = 0, quickTicks = 0, offTicks = 0;
    silent->Tick = [&] { ++silentTicks; };
    quick->Tick = [&] { ++quickTicks; };
    off->Tick = [&] { ++offTicks; };
    CHECK(PumpUntil([&] { return quickTicks >= 3; }));
    // Stopped from its own handler.
    quick->Tick = [&] {
        ++quickTicks;
        quick->setEnabled(false);
    };
    const int before = quickTicks;
    CHECK(PumpUntil([&] { return quickTicks > before; }));
    // 300 ms is six intervals of 50 ms, in which a timer still running would tick again.
    PumpFor(300);
    CHECK(quickTicks == before + 1);
    CHECK(silentTicks == 0);
    CHECK(offTicks == 0);
    // The interval of 0 is kept as given.
    CHECK(silent->interval() == 0);
}

namespace {

// The clock window's parts that the toolkit serves: a frame with the dial and its hand, the
// title strip, a box for keys.
struct Clock {
    // kit comes first because each later member uses it, and hwnd comes last because it reads
    // window. The window's rectangle is left, top, then the inside's width and height, in twips.
    ui::Toolkit& kit = ui::SystemToolkit();
    std::unique_ptr<ui::ToolWindow> window = kit.toolWindow("Form1", u"Dnivo", {1500, 1500, 6255, 2280});
    // A size of 0 by 0 lets the holder take its picture's size, as the dial's 140 pixels show
    // below.
    std::unique_ptr<ui::PictureBox> strip = kit.picture(*window, "Picture2", ui::Picture::Strip, {0, 30, 0, 0});
    std::unique_ptr<ui::Frame> frame = kit.frame(*window, "Frame1", {360, -80, 2295, 2340});
    std::unique_ptr<ui::PictureBox> dial = kit.picture(*frame, "Picture1", ui::Picture::Dial, {60, 150, 0, 0});
    // From the dial's centre at 1050, 1050 twips straight up to 200: the hand at twelve.
    std::unique_ptr<ui::Line> hand = kit.line(*dial, 1050, 1050, 1050, 200);
    std::unique_ptr<ui::TextBox> box = kit.textBox(*window, "Text1", u"", {3000, 600, 1500, 315});
    HWND hwnd = Hwnd(*window);
};

// Twips become pixels at 15 per pixel, truncating: 1050 twips is pixel 70, 1800 is 120.
bool InRegion(HRGN region, int twipsX, int twipsY)
{
    return PtInRegion(region, twipsX / 15, twipsY / 15) != 0;
}

} // namespace

TEST_CASE("clock window: a popup out of the task bar, placed in twips, shown without the focus")
{
    Clock c;
    wchar_t name[64];
    GetClassNameW(c.hwnd, name, 64);
    CHECK(std::wstring(name) == L"Dnivo.ToolWindow");
    // Both flags must be set: the window stays above others and is left out of the task bar.
    CHECK((GetWindowLongPtrW(c.hwnd, GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW)) ==
          (WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
    RECT outer, inside;
    GetWindowRect(c.hwnd, &outer);
    GetClientRect(c.hwnd, &inside);
    // 1500 twips / 15 = 100 pixels.
    CHECK(outer.left == 100);
    CHECK(outer.right - outer.left == 423); // 6345 twips
    // The inside is 6255 / 15 = 417 by 2280 / 15 = 152 pixels, as given; the frame adds 6 pixels
    // to the width, 423.
    CHECK(inside.right == 417);
    CHECK(inside.bottom == 152);
    CHECK(c.window->width() == 6345.0f);
    // 3007 twips is 200.47 pixels; the window goes to pixel 200, which reads back as 3000.
    c.window->setLeft(3007); // whole pixels
    CHECK(c.window->left() == 3000.0f);

    c.window->show(); // no act of the user's: the focus stays where it is
    CHECK(IsWindowVisible(c.hwnd));
    PumpFor(100);
    CHECK(GetActiveWindow() != c.hwnd);
    // No user act is noted, so the program may not bring its window to the front.
    CHECK_FALSE(api::SetForegroundWindow(api::WindowHandle(*c.window)));

    bool unloaded = false;
    c.window->Unload = [&] { unloaded = true; };
    // WM_CLOSE runs Unload; the window still exists after it.
    PostMessageW(c.hwnd, WM_CLOSE, 0, 0);
    CHECK(PumpUntil([&] { return unloaded; }));
    CHECK(IsWindow(c.hwnd));
}

TEST_CASE("clock window: the tray's messages, a click being the user's act")
{
    Clock c;
    c.window->show();
    std::vector<float> xs;
    std::vector<bool> allowed;
    // The tray's callback arrives as WM_MOUSEMOVE (512), and the mouse message in lParam is passed
    // on as x in twips: 512 × 15 = 7680.
    c.window->MouseMove = [&](int button, int, float x, float) {
        CHECK(button == 0);
        xs.push_back(x);
        allowed.push_back(api::SetForegroundWindow(api::WindowHandle(*c.window)));
    };
    // wParam 1 is the icon's identifier, as the shell sends it.
    PostMessageW(c.hwnd, WM_MOUSEMOVE, 1, WM_MOUSEMOVE); // a hover
    PostMessageW(c.hwnd, WM_MOUSEMOVE, 1, WM_LBUTTONUP); // a click
    PostMessageW(c.hwnd, WM_MOUSEMOVE, 1, WM_MOUSEMOVE);
    CHECK(PumpUntil([&] { return xs.size() == 3; }));
    CHECK(xs == std::vector<float>{512 * 15.0f, 514 * 15.0f, 512 * 15.0f});
    // Only the button going up counts as the user's act; the hovers before and after it may not
    // bring the window forward.
    CHECK(allowed == std::vector<bool>{false, true, false});
    // After the click the window does become active.
    CHECK(PumpUntil([&] { return GetActiveWindow() == c.hwnd; }));
}

TEST_CASE("clock window: key preview sees the keys of its controls first and may swallow them")
{
    Clock c;
    std::vector<int> keys;
    // code is passed by reference; setting it to 0 keeps the key from the control that has the
    // focus.
    c.window->KeyDown = [&](int& code, int) {
        keys.push_back(code);
        if (code == 'A')
            code = 0;
    };
    c.window->show();
    SetForegroundWindow(c.hwnd);
    REQUIRE(PumpUntil([&] { return GetActiveWindow() == c.hwnd; }));
    c.box->setFocus();
    // The box's focus may come later than setFocus returns, so the test waits until the focus has
    // moved off the window itself.
    REQUIRE(PumpUntil([&] { return GetFocus() != c.hwnd && GetFocus() != nullptr; }));
    Key('A');
    Key('B');
    // Both keys are seen first by the window, though the box has the focus.
    CHECK(keys == std::vector<int>{'A', 'B'});
    CHECK(c.box->text() == u"b"); // the swallowed A never reached the box
}

TEST_CASE("picture holder: a hand's move draws again only what it leaves and enters")
{
    Clock c;
    c.window->show();
    // The dial: the frame's only child.
    HWND frame = nullptr;
    // Walks the window's direct children and keeps the last one of the frame's class.
    for (HWND child = GetWindow(c.hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[64];
        GetClassNameW(child, name, 64);
        if (std::wstring(name) == L"Dnivo.Frame")
            frame = child;
    }
    REQUIRE(frame != nullptr);
    const HWND holder = GetWindow(frame, GW_CHILD);
    REQUIRE(holder != nullptr);
    // Pending drawing is done first, so the holder's update region starts empty and anything after
    // it comes from the hand's moves.
    UpdateWindow(c.hwnd);
    RedrawWindow(c.hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    REQUIRE(GetUpdateRgn(holder, region, FALSE) == NULLREGION);
    c.hand->setEnds(1050, 1050, 1050, 200); // unchanged: nothing
    // Setting the same ends again invalidates nothing.
    CHECK(GetUpdateRgn(holder, region, FALSE) == NULLREGION);

    c.hand->setEnds(1050, 1050, 1900, 1050); // from twelve to three
    CHECK(GetUpdateRgn(holder, region, FALSE) != NULLREGION);
    // Pixel 70, 20 lies on the old hand, which ran from 70, 70 up to about 70, 13.
    CHECK(InRegion(region, 1050, 300));  // the old hand
    CHECK(InRegion(region, 1800, 1050)); // the new one
    // Pixels 20, 120 and 120, 20 lie off both hands, so the region is not the whole dial.
    CHECK_FALSE(InRegion(region, 300, 1800));
    CHECK_FALSE(InRegion(region, 1800, 300));
    DeleteObject(region);
}

TEST_CASE("picture holder: the strip keeps the pointer while the button is held")
{
    Clock c;
    c.window->setLeft(3000);
    c.window->setTop(3000);
    c.window->show();
    struct Event {
        char kind;
        int button;
        float x;
        float y;
    };
    std::vector<Event> events;
    c.strip->MouseDown = [&](int b, int, float x, float y) { events.push_back({'d', b, x, y}); };
    c.strip->MouseMove = [&](int b, int, float x, float y) { events.push_back({'m', b, x, y}); };
    c.strip->MouseUp = [&](int b, int, float x, float y) { events.push_back({'u', b, x, y}); };
    RECT strip;
    HWND holder = nullptr;
    // The strip's holder is the child 22 pixels wide, the size of its picture.
    for (HWND child = GetWindow(c.hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        GetWindowRect(child, &strip);
        if (strip.right - strip.left == 22)
            holder = child;
    }
    REQUIRE(holder != nullptr);
    GetWindowRect(holder, &strip);
    // Absolute input is given from 0 to 65535 across the screen, so pixels are scaled by 65535
    // over the screen's last pixel.
    const auto input = [](DWORD flags, int x, int y) {
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        in.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
        in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
        SendInput(1, &in, sizeof(in));
    };
    // The pointer is moved there first and the events it causes are cleared, so the press is the
    // first event recorded.
    input(0, strip.left + 10, strip.top + 20);
    PumpFor(200);
    events.clear();
    input(MOUSEEVENTF_LEFTDOWN, strip.left + 10, strip.top + 20);
    REQUIRE(PumpUntil([&] { return !events.empty() && events.back().kind == 'd'; }));
    CHECK(events.back().button == 1);
    // 10 and 20 pixels into the strip are 150 and 300 twips.
    CHECK(events.back().x == 150.0f);
    CHECK(events.back().y == 300.0f);
    // Far outside the strip, to the right and below.
    input(0, strip.left + 200, strip.top + 170);
    CHECK(PumpUntil([&] { return events.back().kind == 'm' && events.back().x == 200 * 15.0f; }));
    CHECK(events.back().y == 170 * 15.0f);
    input(MOUSEEVENTF_LEFTUP, strip.left + 200, strip.top + 170);
    CHECK(PumpUntil([&] { return events.back().kind == 'u'; }));
    CHECK(events.back().button == 1);
    // Releasing the button ends the capture.
    CHECK(GetCapture() == nullptr);
    // The press did not activate the window.
    CHECK(GetActiveWindow() != c.hwnd);
}

TEST_CASE("picture holder: its picture with the lines over it; a missing picture shows the back colour")
{
    Clock c;
    // The hand is drawn red and 3 pixels wide, so its pixels stand out against the blue picture.
    c.hand->setColour({255, 0, 0});
    c.hand->setBorderWidth(3);
    c.window->show();
    HWND frame = nullptr;
    for (HWND child = GetWindow(c.hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[64];
        GetClassNameW(child, name, 64);
        if (std::wstring(name) == L"Dnivo.Frame")
            frame = child;
    }
    REQUIRE(frame != nullptr);
    const HWND dial = GetWindow(frame, GW_CHILD);
    RECT r;
    GetClientRect(dial, &r);
    // The dial holder takes its picture's size, 140 by 140 pixels.
    CHECK(r.right == 140); // sized to the picture
    CHECK(r.bottom == 140);
    // Everything is drawn now, so the pixels read next are up to date.
    RedrawWindow(c.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const HDC dc = GetDC(dial);
    CHECK(GetPixel(dc, 30, 120) == RGB(0, 0, 255)); // the picture
    // The hand runs along x = 1050 / 15 = 70 pixels from y 70 to about 13, so 70, 40 is on it,
    // drawn over the picture.
    CHECK(GetPixel(dc, 70, 40) == RGB(255, 0, 0));  // the hand over it
    ReleaseDC(dial, dc);
    // The strip's picture is not in this program: its holder shows the window's colour.
    const HWND strip = GetWindow(c.hwnd, GW_CHILD);
    const HDC stripDc = GetDC(strip);
    CHECK(GetPixel(stripDc, 10, 10) == RGB(224, 224, 224));
    ReleaseDC(strip, stripDc);
}

TEST_CASE("dialog on a screen of twice the density: controls and fonts twice the size")
{
    Form3 form(
        ui::SystemToolkit(), nullptr, [] { return year_month_day{year{2026}, month{12}, day{13}}; },
        [] { return std::int16_t(0); });
    const HWND dlg = Hwnd(*form.window);
    const HWND box = GetWindow(Of(dlg, L"Datum / jméno:"), GW_HWNDNEXT);
    const auto fontHeight = [](HWND hwnd) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof(font), &font);
        return font.lfHeight;
    };
    RECT before, after, outer;
    GetWindowRect(box, &before);
    const LONG height = fontHeight(box);
    // 8.25 points × 96 / 72 = 11 pixels; the negative height selects the character height.
    CHECK(height == -11); // 8.25 points at 96 dpi
    GetWindowRect(dlg, &outer);
    RECT suggested{outer.left, outer.top, outer.left + 2 * (outer.right - outer.left),
                   outer.top + 2 * (outer.bottom - outer.top)};
    // The message is sent as the system would on a move to a screen of 192 dpi, with a suggested
    // rectangle twice the size.
    SendMessageW(dlg, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    GetWindowRect(box, &after);
    CHECK(after.right - after.left == 2 * (before.right - before.left));
    CHECK(after.bottom - after.top == 2 * (before.bottom - before.top));
    CHECK(fontHeight(box) == 2 * height);
    // 11 pixels at 96 dpi doubles to 22 at 192.
    CHECK(fontHeight(Of(dlg, L"---")) == -22); // the bold answer line too
}

TEST_CASE("a dialog comes up active only for the user's own act")
{
    Form3 form(
        ui::SystemToolkit(), nullptr, [] { return year_month_day{year{2026}, month{12}, day{13}}; },
        [] { return std::int16_t(0); });
    const HWND dlg = Hwnd(*form.window);
    const api::HWND handle = api::WindowHandle(*form.window);
    RECT r;
    GetWindowRect(dlg, &r);
    // The dialog is shown where it already is, topmost and without activation, through the
    // program's own call.
    const auto show = [&] {
        api::SetWindowPos(handle, api::HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top,
                          api::SWP_SHOWWINDOW | api::SWP_NOACTIVATE);
    };
    SUBCASE("a timer's or a hover's request: shown, the focus stays where it is")
    {
        // Without a user act the program may not take the foreground, so showing the dialog leaves
        // the focus where it was.
        CHECK_FALSE(api::SetForegroundWindow(handle));
        show();
        // Not activated by the program (openbox may still focus a new managed window later).
        CHECK(IsWindowVisible(dlg));
        CHECK(GetActiveWindow() != dlg);
    }
    SUBCASE("the user's command: active, typing goes into the box")
    {
        // Noting the act lets the next request to come to the front succeed.
        NoteUserAct();
        CHECK(api::SetForegroundWindow(handle));
        show();
        CHECK(PumpUntil([&] { return GetActiveWindow() == dlg && GetFocus() == HwndOfBox(dlg); }));
        Type(L"Adam");
        CHECK(form.Text1->text() == u"Adam");
    }
    // Runs after either subcase: the dialog is topmost in both.
    CHECK((GetWindowLongPtrW(dlg, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
}

namespace {

struct MenuSeen {
    std::vector<std::wstring> items; // "-" for a separator
    // Starts at -2, so a menu never read differs from -1 (no default item) and from 0.
    int defaultItem = -2;
};

// Runs while the menu is open: reads it, then sends it a key.
std::function<void()> whileOpen;

MenuSeen Read(HMENU menu)
{
    MenuSeen seen;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = L"";
        // A separator is recorded as "-" rather than by its empty text.
        if (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_SEPARATOR)
            seen.items.push_back(L"-");
        else {
            GetMenuStringW(menu, UINT(i), text, 64, MF_BYPOSITION);
            seen.items.push_back(text);
        }
    }
    // GetMenuDefaultItem's "none" comes back as -1 once cast to int.
    seen.defaultItem = int(GetMenuDefaultItem(menu, TRUE, 0));
    return seen;
}

} // namespace

TEST_CASE("menu: hidden items left out, the default item, the chosen item's Click as the user's command")
{
    Clock c;
    auto menu = c.kit.menu(*c.window, "sysmnu", u"");
    auto& show = menu->item("mnuShow", u"&Ukázat");
    auto& sep1 = menu->item("mnuSep1", u"");
    auto& date = menu->item("mnuDateName", u"&Datum / jméno");
    menu->item("mnuSep2", u"");
    menu->item("mnuSetup", u"&Nastavení");
    menu->item("mnuEnd", u"&Konec");
    int clicks = 0;
    bool allowed = false;
    date.Click = [&] {
        ++clicks;
        allowed = api::SetForegroundWindow(api::WindowHandle(*c.window));
    };
    MenuSeen seen;
    bool wasOpen = false;
    const auto open = [&](WPARAM key, ui::MenuItem* defaultItem) {
        whileOpen = [&, key] {
            // The open popup menu is found by the system's menu window class; MN_GETHMENU gives
            // its menu handle.
            const HWND window = FindWindowW(L"#32768", nullptr);
            REQUIRE(window != nullptr);
            seen = Read(reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0)));
            wasOpen = menu->isOpen();
            // A second popup while this one is open must do nothing, so the menu read above is
            // still the one being shown.
            menu->popup(ui::Menu::At::Pointer, nullptr); // nothing while it is open
            PostMessageW(window, WM_KEYDOWN, key, 1);
        };
        // The menu's popup does not return until the menu closes, so a 200 ms thread timer,
        // handled while it is open, does the reading and sends the key.
        SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            whileOpen();
        });
        menu->popup(ui::Menu::At::TrayIcon, defaultItem);
    };

    open(VK_ESCAPE, &show);
    CHECK(wasOpen);
    CHECK_FALSE(menu->isOpen());
    CHECK(seen.items == std::vector<std::wstring>{L"&Ukázat", L"-", L"&Datum / jméno", L"-", L"&Nastavení", L"&Konec"});
    // Position 0, the item passed as the default, is bold.
    CHECK(seen.defaultItem == 0);
    CHECK(clicks == 0);

    show.setVisible(false);
    sep1.setVisible(false);
    open('D', nullptr); // its key chooses it
    // Hidden items are left out, and so is the hidden separator, so the list starts at the date
    // item.
    CHECK(seen.items == std::vector<std::wstring>{L"&Datum / jméno", L"-", L"&Nastavení", L"&Konec"});
    CHECK(seen.defaultItem == -1);
    CHECK(clicks == 1);
    // The chosen item's Click runs as the user's command, so the program may come to the front
    // inside it.
    CHECK(allowed);
    // After the command the permission is gone.
    CHECK_FALSE(api::SetForegroundWindow(api::WindowHandle(*c.window)));
}

TEST_CASE("a registered message reaches its handler once, also when broadcast to every window")
{
    Clock c;
    Form3 form(
        ui::SystemToolkit(), c.window.get(), [] { return year_month_day{year{2026}, month{12}, day{13}}; },
        [] { return std::int16_t(0); });
    // static so the captureless handler can count; wParam is added, so one post gives 1 and the
    // broadcast's 10 brings it to 11.
    static int calls = 0;
    OnRegisteredMessage(L"Dnivo.Test", [](WPARAM wParam, LPARAM) { calls += int(wParam); });
    const UINT message = RegisterWindowMessageW(L"Dnivo.Test");
    // Posted straight to the clock window: one call.
    PostMessageW(FindWindowW(L"Dnivo.ToolWindow", L"Dnivo"), message, 1, 0);
    CHECK(PumpUntil([] { return calls == 1; }));
    DWORD recipients = BSM_APPLICATIONS;
    // The broadcast reaches both the clock window and the dialog, yet the handler runs once.
    BroadcastSystemMessageW(BSF_POSTMESSAGE, &recipients, message, 10, 0);
    CHECK(PumpUntil([] { return calls >= 11; }));
    PumpFor(200);
    // After 200 ms more the count is still 11, not 21.
    CHECK(calls == 11);
}

TEST_CASE("labels are transparent: one that overlaps another lets its text show")
{
    Clock c;
    auto left = c.kit.label(*c.window, "l_date", u"WWW", {3000, 1500, 2400, 300});
    // The right label spans 1400 to 1900 twips down, the left label 1500 to 1800, so the right
    // label covers the left one.
    auto right = c.kit.label(*c.window, "l_day", u"MMM", {3000, 1400, 2400, 500});
    right->setAlignment(ui::Label::Alignment::Right);
    c.window->show();
    // Changing the left label's text draws the right label again as well.
    left->setText(u"WWWW"); // a change draws the other again too
    RedrawWindow(c.hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpFor(100);
    RECT r;
    GetWindowRect(Of(c.hwnd, L"WWWW"), &r);
    // The screen itself is read, so what counts is what is shown after both labels are drawn.
    const HDC screen = GetDC(nullptr);
    const auto dark = [&](int from, int to) {
        int n = 0;
        for (int x = from; x < to; ++x)
            for (int y = r.top; y < r.bottom; ++y)
                n += GetRValue(GetPixel(screen, x, y)) < 100;
        return n;
    };
    const int width = r.right - r.left;
    CHECK(dark(r.left, r.left + width / 3) > 0);       // WWWW, left
    // Dark pixels in the right third can only come from MMM, which is right-aligned beneath WWWW.
    CHECK(dark(r.right - width / 3, r.right) > 0);     // MMM, right, beneath it
    ReleaseDC(nullptr, screen);
}

TEST_CASE("a timer that fires while a menu opened by a click is open is no act of the user's")
{
    Clock c;
    c.window->show();
    auto menu = c.kit.menu(*c.window, "sysmnu", u"");
    menu->item("mnuEnd", u"&Konec");
    std::vector<bool> allowed;
    // Created disabled; the click starts it, and its 100 ms come well before the 400 ms at which
    // the menu is closed.
    auto timer = c.kit.timer(100, false);
    timer->Tick = [&] {
        timer->setEnabled(false);
        allowed.push_back(api::SetForegroundWindow(api::WindowHandle(*c.window)));
    };
    bool opened = false;
    c.strip->MouseDown = [&](int button, int, float, float) {
        CHECK(button == 2);
        // The press itself is the user's act, so this call succeeds.
        allowed.push_back(api::SetForegroundWindow(api::WindowHandle(*c.window))); // the click itself
        opened = true;
        timer->setEnabled(true);
        // The menu opens from inside the click's handler; the tick comes while it is still open.
        menu->popup(ui::Menu::At::Pointer, nullptr);
    };
    SetTimer(nullptr, 0, 400, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        // Escape is posted to the open menu's window, closing it without a choice.
        PostMessageW(FindWindowW(L"#32768", nullptr), WM_KEYDOWN, VK_ESCAPE, 1);
    });
    HWND strip = nullptr;
    for (HWND child = GetWindow(c.hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(child, &r);
        if (r.right - r.left == 22)
            strip = child;
    }
    REQUIRE(strip != nullptr);
    PostMessageW(strip, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 20));
    CHECK(PumpUntil([&] { return opened && !menu->isOpen(); }));
    REQUIRE(allowed.size() == 2);
    CHECK(allowed[0]);
    // The tick, though it comes while the click's menu is open, is not the user's act.
    CHECK_FALSE(allowed[1]);
}

TEST_CASE("a press on the strip takes the window's real place, wherever the window system moved it")
{
    Clock c;
    c.window->show();
    // The window system moves the window; the program's own left, 1500, is not updated by it.
    SetWindowPos(c.hwnd, nullptr, 321, 234, 0, 0, SWP_NOSIZE | SWP_NOZORDER | api::SWP_NOACTIVATE); // not by the program
    CHECK(c.window->left() == 1500.0f);
    float left = 0, top = 0;
    c.strip->MouseDown = [&](int, int, float, float) {
        left = c.window->left();
        top = c.window->top();
    };
    HWND strip = nullptr;
    for (HWND child = GetWindow(c.hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(child, &r);
        if (r.right - r.left == 22)
            strip = child;
    }
    REQUIRE(strip != nullptr);
    PostMessageW(strip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(strip, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    CHECK(PumpUntil([&] { return left != 0; }));
    // At the press the real place is read: 321 × 15 = 4815 and 234 × 15 = 3510 twips.
    CHECK(left == 321 * 15.0f);
    CHECK(top == 234 * 15.0f);
}

TEST_CASE("the program's start noted as the user's act holds until the loop handles a message")
{
    Clock c;
    NoteUserAct(); // as the program's start does, before its window is placed and shown
    c.window->setLeft(3000);
    c.window->show();
    // The start's act lets the window come forward after it is placed and shown.
    CHECK(api::SetForegroundWindow(api::WindowHandle(*c.window)));
    PostMessageW(c.hwnd, WM_NULL, 0, 0);
    // Handling one message ends that permission.
    Pump();
    CHECK_FALSE(api::SetForegroundWindow(api::WindowHandle(*c.window)));
}

// Run on its own in a Wine prefix set to 144 dots per inch (scripts/windows does).
TEST_CASE("on a screen of 144 dpi the windows are half as large again, in the program's pixels unchanged" *
          doctest::test_suite("dense"))
{
    // The expected sizes below hold only at 144 dpi, so a different setting stops the test.
    REQUIRE(GetDpiForSystem() == 144);
    Clock c;
    RECT outer, inside;
    GetWindowRect(c.hwnd, &outer);
    GetClientRect(c.hwnd, &inside);
    // 423 × 1.5 = 634.5 pixels, given as 634.
    CHECK(outer.right - outer.left == 634); // 423 x 1.5, halves to even
    CHECK(outer.bottom - outer.top == 237);
    // 634 − 626 = 8, 4 pixels on each side.
    CHECK(inside.right == 626);             // a frame of 4 pixels
    api::RECT program{};
    REQUIRE(api::GetWindowRect(api::WindowHandle(*c.window), &program));
    // The program's own call reports sizes in its 96-dpi pixels, so the width is still 423.
    CHECK(program.right - program.left == 423);
    CHECK(program.left == 100);
    CHECK(c.window->width() == 6345.0f);
    CHECK(api::TwipsPerPixelX() == 15.0);
    // The screen's pixels are divided by 1.5 and rounded to whole pixels before the 15 twips per
    // pixel are applied.
    CHECK(api::ScreenWidthTwips() == std::nearbyint(GetSystemMetrics(SM_CXSCREEN) / 1.5) * 15.0); // whole pixels
    // The dial, sized to its picture, the picture scaled to it.
    c.window->show();
    HWND frame = nullptr;
    for (HWND child = GetWindow(c.hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[64];
        GetClassNameW(child, name, 64);
        if (std::wstring(name) == L"Dnivo.Frame")
            frame = child;
    }
    REQUIRE(frame != nullptr);
    const HWND dial = GetWindow(frame, GW_CHILD);
    GetClientRect(dial, &inside);
    // The 140-pixel dial × 1.5 = 210.
    CHECK(inside.right == 210);
    RedrawWindow(c.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const HDC dc = GetDC(dial);
    // Pixel 200, 200 near the far corner still shows the picture, so it is scaled to the larger
    // holder.
    CHECK(GetPixel(dc, 200, 200) == RGB(0, 0, 255));
    ReleaseDC(dial, dc);

    Form3 form(
        ui::SystemToolkit(), c.window.get(), [] { return year_month_day{year{2026}, month{12}, day{13}}; },
        [] { return std::int16_t(0); });
    const HWND dlg = Hwnd(*form.window);
    GetClientRect(dlg, &inside);
    // 329 × 1.5 = 493.5, given as 494; 155 × 1.5 = 232.5, given as 232.
    CHECK(inside.right == 494); // 329 x 1.5
    CHECK(inside.bottom == 232); // 155 x 1.5
    const HWND box = HwndOfBox(dlg);
    RECT r;
    GetWindowRect(box, &r);
    // 193 × 1.5 = 289.5, given as 290.
    CHECK(r.right - r.left == 290); // 193 x 1.5
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)), sizeof(font), &font);
    // 8.25 × 144 / 72 = 16.5 pixels, given as 17.
    CHECK(font.lfHeight == -17); // 8.25 points at 144 dpi
}
