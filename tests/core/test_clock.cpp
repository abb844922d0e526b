/*
 * Checks that DateOf and TimeOfDay read back the date and time a Clock reports, including after a
 * step across midnight, a month or year end, a leap day or the epoch. HandClock returns a time the
 * test sets and moves it by advance; the last case compares SystemClock with Today.
 */
#include "platform/clock.h"
#include "platform/today.h"
#include "support.h"

using namespace std::chrono;

namespace {

// A clock that says what the test sets.
class HandClock final : public Clock {
public:
    explicit HandClock(LocalTime t) : now_(t) {}
    LocalTime now() const override { return now_; }
    // Steps may be negative, which the rows before the epoch use.
    void advance(milliseconds step) { now_ += step; }

private:
    LocalTime now_;
};

} // namespace

TEST_SUITE_BEGIN("clock");

// Each row: a hand-set time, then one step later.
TEST_CASE("date and time of day across midnight, month ends and leap days")
{
    const struct {
        year_month_day date;
        milliseconds time;
        milliseconds step;
        year_month_day nextDate;
        milliseconds nextTime;
    } rows[] = {
        {2026y / 12 / 13, 23h + 59min + 59s, 1s, 2026y / 12 / 14, 0ms},
        {2026y / 12 / 31, 23h + 59min + 59s + 999ms, 1ms, 2027y / 1 / 1, 0ms},
        {2024y / 2 / 28, 23h + 59min + 59s, 1s, 2024y / 2 / 29, 0ms},
        {2024y / 2 / 29, 23h + 59min + 59s, 1s, 2024y / 3 / 1, 0ms},
        {2026y / 2 / 28, 23h + 59min + 59s, 1s, 2026y / 3 / 1, 0ms},
        {2100y / 2 / 28, 12h, 24h, 2100y / 3 / 1, 12h}, // no leap day in 2100
        {2000y / 2 / 28, 12h, 24h, 2000y / 2 / 29, 12h},
        {1970y / 1 / 1, 0ms, -1ms, 1969y / 12 / 31, 23h + 59min + 59s + 999ms}, // before the epoch: floor
        {1900y / 3 / 1, 0ms, -1s, 1900y / 2 / 28, 23h + 59min + 59s},
    };
    // At 1970-01-01 00:00 minus 1 ms, the date must floor to 1969-12-31 with 23:59:59.999 rather
    // than yield a negative time of day.
    for (const auto& row : rows) {
        CAPTURE(row.date);
        HandClock clock(MakeLocalTime(row.date, row.time));
        CHECK(DateOf(clock.now()) == row.date);
        CHECK(TimeOfDay(clock.now()).to_duration() == row.time);
        clock.advance(row.step);
        CHECK(DateOf(clock.now()) == row.nextDate);
        CHECK(TimeOfDay(clock.now()).to_duration() == row.nextTime);
    }

    // Each field must hold only its own part of the time.
    const auto t = TimeOfDay(MakeLocalTime(2026y / 12 / 13, 14h + 30min + 15s + 125ms));
    CHECK(t.hours() == 14h);
    CHECK(t.minutes() == 30min);
    CHECK(t.seconds() == 15s);
    CHECK(t.subseconds() == 125ms);
}

TEST_CASE("the system clock's date is today's")
{
    // Around midnight the two readings may straddle it: one of them must agree.
    const year_month_day before = Today();
    const year_month_day now = DateOf(SystemClock().now());
    const year_month_day after = Today();
    // The extra parentheses are needed because doctest does not decompose an expression joined by
    // ||.
    CHECK((now == before || now == after));
    CHECK(now.ok());
}

TEST_SUITE_END();
