/*
 * Checks three steps of the tray handling. The first turns a mouse-move x in twips back into a
 * message number. The second chooses from that message whether to show the window or the menu,
 * under the Ukazokno trigger setting. The third picks the day icon from a date. The response gets
 * the setting through a callback, so the tests can count its reads and change the setting between
 * them.
 */
#include "platform/clock.h"
#include "support.h"
#include "core/tray_events.h"

using namespace std::chrono;

TEST_SUITE_BEGIN("tray_events");

// The tray's message arrives as a mouse-move's x in twips, 15 to a pixel.
TEST_CASE("the mouse message, rounded half to even")
{
    // The x is divided by the twips per pixel and rounded half to even: 7702.5 / 15 = 513.5 gives
    // 514, and 7717.5 / 15 = 514.5 gives 514 too.
    const struct {
        float xTwips;
        int message;
    } rows[] = {
        {7680.0f, 512}, {7710.0f, 514}, {7702.5f, 514}, // 513.5
        {7717.5f, 514},                                 // 514.5
        {7719.0f, 515},                                 // 514.6
        {7701.0f, 513},                                 // 513.4
        {7755.0f, 517}, {0.0f, 0},
    };
    for (const auto& row : rows) {
        CAPTURE(row.xTwips);
        CHECK(TrayMessage(row.xTwips, 15.0) == row.message);
    }
    // At another density the same message comes in other twips.
    CHECK(TrayMessage(514.0f * 7.5f, 7.5) == 514);
}

TEST_CASE("the response to a tray message under each trigger")
{
    // Ukazokno 0 shows the window on move, left down and left up; 1 shows it only on left up; 7
    // never shows it. Right up (517) opens the menu under every setting. Left up (514) reads the
    // setting twice, and every other message reads it once.
    const struct {
        const char* name;
        double ukazokno;
        int message;
        bool show;
        bool menu;
        int reads;
    } rows[] = {
        {"hover, move", 0, 512, true, false, 1},       {"hover, left down", 0, 513, true, false, 1},
        {"hover, left up", 0, 514, true, false, 2},    {"hover, right up", 0, 517, true, true, 1},
        {"click, move", 1, 512, false, false, 1},      {"click, left down", 1, 513, false, false, 1},
        {"click, left up", 1, 514, true, false, 2},    {"click, double click", 1, 515, false, false, 1},
        {"click, right up", 1, 517, false, true, 1},   {"click, middle up", 1, 520, false, false, 1},
        {"neither, move", 7, 512, false, false, 1},    {"neither, left up", 7, 514, false, false, 2},
        {"neither, right up", 7, 517, false, true, 1},
    };
    for (const auto& row : rows) {
        CAPTURE(row.name);
        int reads = 0;
        const TrayResponse response = RespondToTray(row.message, [&] {
            ++reads;
            return row.ukazokno;
        });
        CHECK(response.show == row.show);
        CHECK(response.menu == row.menu);
        CHECK(reads == row.reads);
    }

    // The setting is read from the store at each of the two moments: changed in between from
    // neither trigger to click, the second reading shows the window at the left release.
    double stored = 7;
    // The first read gives 7 and sets the store to 1, so the second read gives 1. Show coming out
    // true means the left-up decision takes the second reading.
    const TrayResponse changed = RespondToTray(514, [&] {
        const double now = stored;
        stored = 1;
        return now;
    });
    CHECK(changed.show);
}

TEST_CASE("the day icon follows the clock's date")
{
    // The icon index is the day of the month less one. The later times cross a month's end, reach
    // a leap day (29.2.2024 gives 28), or step back when the clock is set back (2.12. gives 1).
    const struct {
        LocalTime start;
        LocalTime later;
        std::int16_t iconDay;
    } rows[] = {
        {MakeLocalTime(2026y / 1 / 31, 23h + 59min + 58s), MakeLocalTime(2026y / 2 / 1, 3s), 0},
        {MakeLocalTime(2027y / 2 / 28, 23h + 59min + 59s), MakeLocalTime(2027y / 3 / 1, 1s), 0},
        {MakeLocalTime(2024y / 2 / 28, 23h + 59min + 59s), MakeLocalTime(2024y / 2 / 29, 1s), 28},
        {MakeLocalTime(2026y / 12 / 13, 12h), MakeLocalTime(2026y / 12 / 2, 12h), 1}, // clock set back
        {MakeLocalTime(2026y / 12 / 13, 0h), MakeLocalTime(2026y / 12 / 13, 23h + 59min + 59s), 12},
    };
    for (const auto& row : rows) {
        CAPTURE(row.iconDay);
        CHECK(DayIconIndex(DateOf(row.start)) == std::int16_t(unsigned(DateOf(row.start).day()) - 1));
        CHECK(DayIconIndex(DateOf(row.later)) == row.iconDay);
    }
    // The largest index, 30, for the 31st.
    CHECK(DayIconIndex(2026y / 12 / 31) == 30);
}

TEST_SUITE_END();
