#include "platform/clock.h"
#include "support.h"
#include "tray/tray_events.h"

using namespace std::chrono;

TEST_SUITE_BEGIN("tray_events");

// The tray's message arrives as a mouse-move's x in twips, 15 to a pixel.
TEST_CASE("the mouse message, rounded half to even")
{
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

TEST_CASE("the day icon follows the clock's date")
{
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
    CHECK(DayIconIndex(2026y / 12 / 31) == 30);
}

TEST_SUITE_END();
