/*
 * Checks the clock face's texts: the time as hh:mm:ss, and for a date and language code the date,
 * weekday and the today and tomorrow labels. Labels are compared with Svatek or SvatekSK called
 * directly, so the test pins which lookup DayTextsOf uses and the prefix on tomorrow's label.
 */
#include "core/namedays.h"
#include "core/face_texts.h"
#include "platform/clock.h"
#include "platform/locale.h"
#include "support.h"

using namespace std::chrono;

TEST_SUITE_BEGIN("face_texts");

TEST_CASE("the time, two digits each")
{
    const struct {
        milliseconds time;
        std::u16string text;
    } rows[] = {
        {0ms, u"00:00:00"},
        {9h + 5min + 7s + 999ms, u"09:05:07"}, // whole seconds, not rounded
        {14h + 30min + 15s, u"14:30:15"},
        {23h + 59min + 59s + 875ms, u"23:59:59"},
    };
    for (const auto& row : rows) {
        CAPTURE(row.text);
        CHECK(TimeText(TimeOfDay(MakeLocalTime(2026y / 12 / 13, row.time))) == row.text);
    }
}

// Under the Czech locale the tests set.
TEST_CASE("the texts of the day, tomorrow across month and year ends")
{
    const struct {
        year_month_day date;
        std::u16string text;
        year_month_day tomorrow;
    } rows[] = {
        {2026y / 12 / 13, u"13.12.2026", 2026y / 12 / 14}, {2026y / 12 / 31, u"31.12.2026", 2027y / 1 / 1},
        {2024y / 2 / 28, u"28.2.2024", 2024y / 2 / 29},    {2024y / 2 / 29, u"29.2.2024", 2024y / 3 / 1},
        {2027y / 2 / 28, u"28.2.2027", 2027y / 3 / 1},     {2026y / 1 / 5, u"5.1.2026", 2026y / 1 / 6},
    };
    for (const auto& row : rows) {
        CAPTURE(row.date);
        // Code 0 uses Svatek and 1 uses SvatekSK; the date and weekday texts must not depend on
        // it.
        for (const std::int16_t jazyk : {0, 1}) {
            const auto lookup = jazyk == 0 ? &Svatek : &SvatekSK;
            const DayTexts texts = DayTextsOf(row.date, jazyk);
            CHECK(texts.date == row.text);
            CHECK(texts.weekday == WeekdayName(row.date));
            REQUIRE(texts.today);
            REQUIRE(texts.tomorrow);
            CHECK(*texts.today ==
                  lookup(std::int16_t(unsigned(row.date.day())), std::int16_t(unsigned(row.date.month()))));
            // Tomorrow's label follows the next date, so 31 December takes the label of 1 January
            // and 28 February 2027 that of 1 March.
            CHECK(*texts.tomorrow == u"zítra: " + lookup(std::int16_t(unsigned(row.tomorrow.day())),
                                                         std::int16_t(unsigned(row.tomorrow.month()))));
        }
    }
    // 2026-12-13 falls on a Sunday.
    CHECK(DayTextsOf(2026y / 12 / 13, 0).weekday == u"neděle");
    CHECK(*DayTextsOf(2026y / 12 / 23, 0).tomorrow == u"zítra: Adam a Eva, Štědrý den");

    // Another language: the labels of the name days keep what they showed.
    const DayTexts other = DayTextsOf(2026y / 12 / 13, 2);
    // Code 2 has neither label, yet the date text is still formatted.
    CHECK(other.date == u"13.12.2026");
    CHECK(!other.today);
    CHECK(!other.tomorrow);
}

TEST_SUITE_END();
