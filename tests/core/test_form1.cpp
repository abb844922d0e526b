/*
 * Drives Form1, the clock window, through start-up, showing and hiding, its timers, tray messages,
 * dragging, menus, dialogs and registry writes, then checks its widgets and what fake::TheSystem()
 * recorded. Window builds a Form1 over a Kit, a MemoryStore of settings and a HandClock and calls
 * Form_Load, so each test starts with a loaded window. fake::TheSystem() keeps placements, tray
 * messages, Run values and the screen size across tests and is reset by each Window. Tests fire
 * timers by hand and deliver tray messages as MouseMove calls.
 */
#include "core/settings.h"
#include "forms/form1.h"
#include "fake_system.h"
#include "fake_toolkit.h"
#include "platform/clock.h"
#include "platform/settings_store.h"
#include "support.h"
#include "forms/tray_menu.h"

#include <cstring>
#include <map>

using namespace std::chrono;
using Kit = fake::Toolkit;

TEST_SUITE_BEGIN("clock_window");

namespace {

// time is public so a test can move it between calls; it starts at 14:30:15 on 2026-12-13, which
// several expectations rely on.
class HandClock final : public Clock {
public:
    LocalTime now() const override { return time; }
    LocalTime time = MakeLocalTime(2026y / 12 / 13, 14h + 30min + 15s);
};

// A clock window on a 1024 x 768 screen, loaded with the given settings.
struct Window {
    explicit Window(std::map<std::u16string, std::u16string> values = {})
    {
        // Resetting first keeps the tray messages and placements of an earlier test from being
        // counted; Form_Load runs last, once the settings are stored.
        fake::TheSystem() = {};
        store.values = std::move(values);
        // The end request only raises ended, so the test run goes on.
        form.EndProcess = [this] { ++ended; };
        form.Form_Load();
    }

    Kit::ToolWindow& window() { return fake::Of<Kit::ToolWindow>(form.window); }
    Kit::Timer& timer(const std::unique_ptr<ui::Timer>& t) { return dynamic_cast<Kit::Timer&>(*t); }
    Kit::Menu& menu() { return dynamic_cast<Kit::Menu&>(*form.sysmnu().menu); }
    const fake::System::Placement& lastPlacement() { return fake::TheSystem().placements.back(); }
    // A tray notification: the mouse message in the place of X, in twips.
    void tray(int message) { form.window->MouseMove(0, 0, float(message * 15), 0); }
    void key(int code)
    {
        int KeyCode = code;
        form.window->KeyDown(KeyCode, 0);
    }

    // Members are built in declaration order, so kit, store and clock exist before form, whose
    // initializer uses them.
    Kit kit;
    MemoryStore store;
    HandClock clock;
    Form1 form{kit, store, clock};
    int ended = 0;
};

} // namespace

TEST_CASE("start-up: shown centred, the tray icon added, timers running, autostart written")
{
    Window w;
    CHECK(w.window().visible());
    // Centred: (15360 - 6345) / 2 = 4507.5 twips, 300.5 pixels, placed at 300 (halves to even).
    CHECK(w.window().left() == 4500);
    CHECK(w.window().top() == 4575);
    CHECK(w.window().width() == 6345);
    CHECK(w.window().height() == 2370);
    const auto& placed = w.lastPlacement();
    CHECK(placed.hWnd == api::WindowHandle(*w.form.window));
    CHECK(placed.insertAfter == api::HWND_TOPMOST);
    // The same place and size in pixels: 4500 / 15 = 300, 4575 / 15 = 305, 6345 / 15 = 423 and
    // 2370 / 15 = 158.
    CHECK((placed.x == 300 && placed.y == 305 && placed.cx == 423 && placed.cy == 158));
    CHECK(placed.flags == 80);

    REQUIRE(fake::TheSystem().tray.size() == 1);
    const api::NOTIFYICONDATA& added = fake::TheSystem().tray[0].record;
    CHECK(fake::TheSystem().tray[0].message == api::NIM_ADD);
    CHECK(added.hWnd == api::WindowHandle(*w.form.window));
    CHECK((added.uID == 1 && added.uFlags == 7 && added.uCallbackMessage == 512));
    // On the 13th this is nr[12]: the index is the day of the month minus one, as the day check
    // case also shows.
    CHECK(added.hIcon == w.form.nr[12]);
    CHECK(std::u16string(added.szTip) == u"Dnivo");

    CHECK((w.timer(w.form.Timer1).counting() && w.timer(w.form.Timer3).counting()));
    CHECK(w.timer(w.form.Timer2).interval() == 5000);
    CHECK(w.timer(w.form.Timer2).counting());
    CHECK(w.form.l_time->text() == u"14:30:15");
    CHECK(Utf8(w.form.l_tomm->text()) == "zítra: Lýdie");

    // The Run value: the program's path as UTF-16 with its NUL.
    REQUIRE(fake::TheSystem().runValues.size() == 1);
    const auto& [name, bytes] = fake::TheSystem().runValues[0];
    CHECK(name == u"DNIVO");
    // The bytes are copied back into UTF-16 units, half as many, and compared with the
    // 14-character path plus its NUL, 15 units.
    std::u16string stored(bytes.size() / 2, u'\0');
    std::memcpy(stored.data(), bytes.data(), bytes.size());
    CHECK(stored == std::u16string(u"/usr/bin/dnivo\0", 15));
}

TEST_CASE("start-up hidden when asked, and a delay of 0 never hides")
{
    // Ukazhned 0 hides the window at start and Interval 0 leaves the delay off; the Timer3 check
    // runs either way.
    Window hidden({{u"Ukazhned", u"0"}, {u"Interval", u"0"}});
    CHECK_FALSE(hidden.window().visible());
    CHECK_FALSE(hidden.timer(hidden.form.Timer1).enabled());
    CHECK_FALSE(hidden.timer(hidden.form.Timer2).enabled());
    CHECK(hidden.timer(hidden.form.Timer3).counting());
    // Still in the tray.
    CHECK(fake::TheSystem().tray.back().message == api::NIM_ADD);

    // Showing enables Timer2 but starts no countdown with a zero delay, so the window stays until
    // hidden another way.
    hidden.form.ShowClockWindow();
    CHECK(hidden.window().visible());
    CHECK(hidden.timer(hidden.form.Timer2).enabled());
    CHECK_FALSE(hidden.timer(hidden.form.Timer2).counting());
}

TEST_CASE("hiding: the delay, a close button and Escape; showing again restarts the delay and the face")
{
    enum Way { Delay, Close1, Close2, Escape };
    for (Way way : {Delay, Close1, Close2, Escape}) {
        CAPTURE(way);
        Window w;
        // Dragging is set first so each way of hiding shows whether it ends a drag.
        w.form.Dragging = true;
        switch (way) {
        case Delay:
            w.timer(w.form.Timer2).fire();
            break;
        case Close1:
            fake::Of<Kit::CommandButton>(w.form.Command1).press();
            break;
        case Close2:
            fake::Of<Kit::CommandButton>(w.form.Command2).press();
            break;
        case Escape:
            w.key(65); // another key does nothing
            CHECK(w.window().visible());
            w.key(27);
            break;
        }
        CHECK_FALSE(w.window().visible());
        CHECK_FALSE(w.timer(w.form.Timer1).enabled());
        CHECK_FALSE(w.timer(w.form.Timer2).enabled());
        // The close buttons leave a drag as it was; the delay and Escape end it.
        CHECK(w.form.Dragging == (way == Close1 || way == Close2));

        // Three minutes pass while hidden; showing must redraw the face at 14:33:15, not keep the
        // old time.
        w.clock.time += 3min;
        const int countdowns = w.timer(w.form.Timer2).countdowns;
        w.form.ShowClockWindow();
        CHECK(w.window().visible());
        // countdowns counts restarts of the delay, so one more proves the show restarted it
        // exactly once.
        CHECK(w.timer(w.form.Timer2).countdowns == countdowns + 1);
        CHECK(w.timer(w.form.Timer1).counting());
        CHECK(w.form.l_time->text() == u"14:33:15");
        CHECK(w.lastPlacement().flags == 80);
    }
}

TEST_CASE("showing while shown restarts the delay from its full length")
{
    Window w;
    const int countdowns = w.timer(w.form.Timer2).countdowns;
    // Each 512 restarts the delay even while shown: two messages give two countdowns and, with the
    // show at load, three shows.
    w.tray(512);
    w.tray(512);
    CHECK(w.timer(w.form.Timer2).countdowns == countdowns + 2);
    CHECK(w.window().shows == 3);
}

TEST_CASE("the day check puts the new day's icon into the tray once")
{
    Window w;
    w.clock.time = MakeLocalTime(2026y / 12 / 31, 23h + 59min + 59s);
    // The first fire finds the 31st, not the loaded 13th, and sends nr[30]; the next sends nr[0]
    // for 1 January; the third, on the same day, sends nothing.
    w.timer(w.form.Timer3).fire();
    w.clock.time = MakeLocalTime(2027y / 1 / 1, 0s);
    w.timer(w.form.Timer3).fire();
    w.timer(w.form.Timer3).fire();
    const auto& tray = fake::TheSystem().tray;
    REQUIRE(tray.size() == 3);
    CHECK((tray[1].message == api::NIM_MODIFY && tray[1].record.hIcon == w.form.nr[30]));
    CHECK((tray[2].message == api::NIM_MODIFY && tray[2].record.hIcon == w.form.nr[0]));
    CHECK(w.form.IconDay == 0);
}

TEST_CASE("a drag moves the window by the pointer's way, keeps it on screen at the release and stores it")
{
    // From 4500 by 4575, a move of 300 by 150 ends at 4800 by 4725; a move of 19995 right reaches
    // 24495, which the release pulls back to 15360 - 6345 = 9015.
    const struct {
        const char* name;
        float moveX, moveY; // the pointer's way from the grab point, twips
        float left, top;    // where the window ends
    } cases[] = {
        {"within the screen", 300, 150, 4800, 4725},
        {"past the left and top edges", -6000, -6000, 0, 0},
        {"past the right and bottom edges", 19995, 19995, 15360 - 6345, 11520 - 2370},
    };
    for (const auto& c : cases) {
        CAPTURE(c.name);
        Window w;
        ui::PictureBox& strip = *w.form.Picture2;
        // Button 1 starts the drag and switches the delay off, so the window cannot hide mid-drag.
        strip.MouseDown(1, 0, 100, 200);
        CHECK(w.form.Dragging);
        CHECK_FALSE(w.timer(w.form.Timer2).enabled());
        strip.MouseMove(1, 0, 100 + c.moveX, 200 + c.moveY);
        // Not kept on screen while dragged.
        CHECK(w.window().left() == 4500 + c.moveX);
        CHECK(w.window().top() == 4575 + c.moveY);
        strip.MouseUp(1, 0, 100 + c.moveX, 200 + c.moveY);
        CHECK_FALSE(w.form.Dragging);
        CHECK(w.window().left() == c.left);
        CHECK(w.window().top() == c.top);
        // The release stores the clamped place, not the dragged one; -1 is the fallback passed to
        // ReadPosition, so a missing value fails.
        CHECK(Nastaveni::ReadPosition(w.store, u"MLeft", -1) == c.left);
        CHECK(Nastaveni::ReadPosition(w.store, u"MTop", -1) == c.top);
        CHECK(w.timer(w.form.Timer2).counting());
    }
}

TEST_CASE("a window larger than the screen ends on the far edges, its negative place stored")
{
    Window w;
    // The screen shrinks after load, so only the release sees it smaller than the 6345 by 2370
    // window.
    fake::TheSystem().screenWidthTwips = 3000;
    fake::TheSystem().screenHeightTwips = 1500;
    w.form.Picture2->MouseDown(4, 0, 0, 0); // the middle button: only the release acts
    CHECK_FALSE(w.form.Dragging);
    w.form.Picture2->MouseUp(4, 0, 0, 0);
    // A window wider than the screen ends with its right edge on the screen's: 3000 - 6345 =
    // -3345, and likewise 1500 - 2370 = -870 for the top.
    CHECK(w.window().left() == 3000 - 6345);
    CHECK(w.window().top() == 1500 - 2370);
    CHECK(w.store.values[u"MLeft"] == u"-3345");
    CHECK(w.store.values[u"MTop"] == u"-870");
}

TEST_CASE("a pointer move over the strip without a drag does not restart a running delay")
{
    Window w;
    const int countdowns = w.timer(w.form.Timer2).countdowns;
    w.form.Picture2->MouseMove(0, 0, 50, 50);
    CHECK(w.timer(w.form.Timer2).countdowns == countdowns);
    // With the delay switched off, a move over the strip switches it on and starts a countdown.
    w.timer(w.form.Timer2).setEnabled(false);
    w.form.Picture2->MouseMove(0, 0, 50, 50);
    CHECK(w.timer(w.form.Timer2).counting());
}

TEST_CASE("tray messages: hover and click triggers, and the menu")
{
    // Ukazokno 0 lets 512, 513 and 514 show the window, 1 only 514, and 2 none of them.
    const struct {
        const char* trigger;
        bool hoverShows, leftReleaseShows;
    } cases[] = {{"0", true, true}, {"1", false, true}, {"2", false, false}};
    for (const auto& c : cases) {
        CAPTURE(c.trigger);
        const std::u16string trigger(c.trigger, c.trigger + 1);
        // Ukazhned 0 starts each window hidden, so any show comes from the message under test.
        Window w({{u"Ukazhned", u"0"}, {u"Ukazokno", trigger}});
        w.tray(512);
        CHECK(w.window().visible() == c.hoverShows);
        w.window().hide();
        w.tray(513);
        CHECK(w.window().visible() == c.hoverShows);
        w.window().hide();
        w.tray(514);
        CHECK(w.window().visible() == c.leftReleaseShows);
        w.window().hide();

        // The right release opens the menu: all of it, Show the default item; Show works.
        fake::TheSystem().userAct = true;
        // whileOpen runs while the menu is up and chooses mnuShow, so the check below sees Show's
        // effect.
        w.menu().whileOpen = [](Kit::Menu& menu) { menu.named("mnuShow").choose(); };
        w.tray(517);
        CHECK(w.menu().popups == 1);
        CHECK(w.menu().at == ui::Menu::At::TrayIcon);
        CHECK(w.menu().defaultItem == &w.form.sysmnu().mnuShow);
        CHECK(w.menu().shown ==
              std::vector<std::u16string>{u"&Ukázat", u"", u"&Datum / jméno", u"", u"&Nastavení", u"&Konec"});
        CHECK(fake::TheSystem().foreground.front() == api::WindowHandle(*w.form.window));
        CHECK(w.window().visible());
    }
}

TEST_CASE("the strip's menu lacks Show; the tray's has it again; End removes the icon and ends")
{
    Window w;
    w.menu().whileOpen = nullptr;
    // Button 2 on the strip opens the menu at the pointer, not a drag, so the window stays at
    // 4500.
    w.form.Picture2->MouseDown(2, 0, 10, 10);
    CHECK(w.menu().at == ui::Menu::At::Pointer);
    CHECK(w.menu().defaultItem == nullptr);
    CHECK(w.menu().shown == std::vector<std::u16string>{u"&Datum / jméno", u"", u"&Nastavení", u"&Konec"});
    CHECK(w.window().left() == 4500);

    w.menu().whileOpen = [](Kit::Menu& menu) { menu.named("mnuEnd").choose(); };
    w.tray(517);
    CHECK(w.menu().shown.size() == 6);
    CHECK(w.ended == 1);
    CHECK(fake::TheSystem().tray.back().message == api::NIM_DELETE);
    // The unload that may follow does not remove it twice.
    w.form.window->Unload();
    // Two tray messages, the add from load and one delete, show the unload sent no second delete.
    CHECK(fake::TheSystem().tray.size() == 2);
}

TEST_CASE("the menu's dialogs open once each, owned by the clock window")
{
    Window w;
    w.form.mnuSetup_Click();
    REQUIRE(w.form.form2);
    Form2* const settings = w.form.form2.get();
    w.form.mnuSetup_Click();
    CHECK(w.form.form2.get() == settings);
    CHECK(w.form.form2->window->visible());
    w.form.mnuDateName_Click();
    REQUIRE(w.form.form3);
    // The settings dialog's OK changes the clock window at once.
    fake::Of<Kit::OptionButton>(w.form.form2->Option3).setValue(true);
    w.form.form2->Command1_Click();
    CHECK(w.window().width() == 2760); // 2765 twips in whole pixels
    CHECK(w.form.Command2->visible());
    CHECK_FALSE(w.form.Command1->visible());
}

TEST_CASE("SetValueEx hands the registry UTF-16 text with its NUL, or a rounded 32-bit number")
{
    using Bytes = std::vector<std::uint8_t>;
    // Type 1 writes each UTF-16 unit as two little-endian bytes plus two zero bytes, so empty text
    // writes two. Type 4 rounds half to even into a little-endian 32-bit value, -1 as all ones and
    // 1e12 capped at 0x7FFFFFFF; types 3 and 7 write nothing yet return 0.
    const struct {
        const char* name;
        api::DWORD type;
        Form1::Value value;
        Bytes data; // empty: nothing handed over
    } cases[] = {
        {"text", 1, std::u16string(u"/opt/d"), {'/', 0, 'o', 0, 'p', 0, 't', 0, '/', 0, 'd', 0, 0, 0}},
        {"text, non-ASCII", 1, std::u16string(u"čŽ"), {0x0D, 0x01, 0x7D, 0x01, 0, 0}},
        {"empty text", 1, std::u16string(), {0, 0}},
        {"number 10", 4, 10.0, {10, 0, 0, 0}},
        {"number 2.5 is 2", 4, 2.5, {2, 0, 0, 0}},
        {"number 3.5 is 4", 4, 3.5, {4, 0, 0, 0}},
        {"number -1", 4, -1.0, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"a number past 32 bits is the largest", 4, 1e12, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"type 3", 3, std::u16string(u"x"), {}},
        {"type 7", 7, std::u16string(u"x"), {}},
    };
    for (const auto& c : cases) {
        CAPTURE(c.name);
        Window w;
        struct Write {
            api::HKEY key;
            std::u16string name;
            api::DWORD type;
            Bytes data;
        };
        std::vector<Write> writes;
        // The recorder captures the key, name, type and exact bytes handed over, and reports
        // success.
        w.form.RegSetValue = [&](api::HKEY key, const char16_t* name, api::DWORD, api::DWORD type,
                                 const std::uint8_t* data, api::DWORD size) {
            writes.push_back({key, name, type, Bytes(data, data + size)});
            return api::LONG(0);
        };
        CHECK(w.form.SetValueEx(0x1234, u"DNIVO", c.type, c.value) == 0);
        if (c.data.empty()) {
            CHECK(writes.empty());
            continue;
        }
        REQUIRE(writes.size() == 1);
        CHECK(writes[0].key == 0x1234);
        CHECK(writes[0].name == u"DNIVO");
        CHECK(writes[0].type == c.type);
        CHECK(writes[0].data == c.data);
    }
}

TEST_CASE("the face update puts each hand's end where the time says")
{
    // The centre is (1050, 1050) with y growing down; the hands are 950, 900 and 600 twips long.
    // The hour hand turns 30 degrees an hour plus half a degree a minute on a 12-hour dial: 12:59
    // is 29.5 degrees, so x = 1050 + 600 sin 29.5° ≈ 1345.45 and y = 1050 - 600 cos 29.5° ≈
    // 527.79.
    const struct {
        const char* name;
        milliseconds time;
        int hand; // 1 second, 2 minute, 3 hour
        float x, y;
    } cases[] = {
        {"0 s", 10h + 10min, 1, 1050, 100},
        {"15 s", 10h + 10min + 15s, 1, 2000, 1050},
        {"30 s", 10h + 10min + 30s, 1, 1050, 2000},
        {"45 s", 10h + 10min + 45s, 1, 100, 1050},
        {"minute ignores seconds", 10h + 15min + 59s, 2, 1950, 1050},
        {"3:00", 3h, 3, 1650, 1050},
        {"15:00", 15h + 30s, 3, 1650, 1050},
        {"12:00", 12h, 3, 1050, 450},
        {"0:00", 0h, 3, 1050, 450},
        // 29.5 degrees: just short of one o'clock
        {"12:59", 12h + 59min, 3, 1345.4505f, 527.7856f},
        {"0:59", 59min + 59s, 3, 1345.4505f, 527.7856f},
    };
    for (const auto& c : cases) {
        CAPTURE(c.name);
        // A Form1 is built here rather than a Window because the time must be set before
        // Form_Load, which the Window constructor calls at once.
        fake::TheSystem() = {};
        Kit kit;
        MemoryStore store;
        HandClock clock;
        clock.time = MakeLocalTime(2026y / 12 / 13, c.time);
        Form1 form(kit, store, clock);
        form.Form_Load();
        const auto& hand = fake::Of<Kit::Line>(c.hand == 1 ? form.Line1 : c.hand == 2 ? form.Line2 : form.Line3);
        CHECK((hand.X1 == 1050 && hand.Y1 == 1050));
        CHECK(hand.X2 == doctest::Approx(c.x).epsilon(0.00001));
        CHECK(hand.Y2 == doctest::Approx(c.y).epsilon(0.00001));
    }
    // The second hand dark red and thin, the minute and hour hands black and wider.
    Window w;
    const auto& second = fake::Of<Kit::Line>(w.form.Line1);
    CHECK((second.colour.red == 192 && second.colour.green == 0 && second.widthPx == 1));
    CHECK(fake::Of<Kit::Line>(w.form.Line2).widthPx == 2);
    CHECK(fake::Of<Kit::Line>(w.form.Line3).widthPx == 3);
}

TEST_SUITE_END();
