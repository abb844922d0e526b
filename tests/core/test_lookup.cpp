/*
 * Checks the relative-day text and the name-day lookup against tables, with today fixed so that
 * every relative date in the rows stays the same. The lookup takes the typed text, today and a
 * calendar selector, and answers with two lines or with nothing. A row's typed text is either a
 * name or a day and month with an optional year. A name is matched without regard to case, even
 * inside an entry that holds several names. A date may be written with dots or slashes.
 */
#include "core/lookup.h"
#include "support.h"

#include <vector>

using namespace std::chrono;

namespace doctest {
// Lets doctest print an answer in a failed check: both lines quoted and separated by a slash, or
// "nothing" for an empty optional.
template <> struct StringMaker<std::optional<LookupAnswer>> {
    static String convert(const std::optional<LookupAnswer>& answer)
    {
        return answer ? ('"' + Utf8(answer->line1) + "\" / \"" + Utf8(answer->line2) + '"').c_str() : "nothing";
    }
};
} // namespace doctest

TEST_SUITE_BEGIN("lookup");

TEST_CASE("difference text")
{
    const struct {
        std::int64_t days;
        std::u16string text;
    } rows[] = {
        {0, u"(dnes)"}, {1, u"(za 1 dní)"}, {-1, u"(před 1 dny)"}, {365, u"(za 365 dní)"}, {-8024, u"(před 8024 dny)"},
    };
    // Future days read "za N dní" and past ones "před N dny", with the sign dropped; zero reads
    // "(dnes)". The -8024 row is 24.12.2004 seen from 13.12.2026.
    for (const auto& row : rows) {
        CAPTURE(row.days);
        CHECK(DifferenceText(row.days) == row.text);
    }
}

// The weekdays are the user's locale's, which the tests set to Czech.
TEST_CASE("answers")
{
    // From this date, 24.12.2026 is 11 days on. 2.1.2027 is 18 days to the year's end plus 2, so
    // 20. As the 2004 and year-100 rows show, the weekday and the difference come from the date
    // that was found, with the year included when it is typed.
    const year_month_day today = 2026y / 12 / 13;
    const std::u16string christmasEve = u"Adam a Eva, Štědrý den";
    const std::u16string christmasEveLine = u"čtvrtek, 24.12.2026  (za 11 dní)";
    const struct {
        std::u16string typed;
        std::int16_t jazyk;
        std::optional<LookupAnswer> answer;
    } rows[] = {
        {u"Ad", 0, LookupAnswer{u"---", u"---"}},
        {u"", 1, LookupAnswer{u"---", u"---"}},
        {u"Adam", 0, LookupAnswer{christmasEve + u" slaví 24.12.", christmasEveLine}},
        {u"eva", 0, LookupAnswer{christmasEve + u" slaví 24.12.", christmasEveLine}},
        {u"Karina", 0, LookupAnswer{u"Karina slaví 2.1.", u"sobota, 2.1.2027  (za 20 dní)"}},
        {u"Karina", 1, std::nullopt}, // not in the Slovak calendar
        {u"Lucie", 0, LookupAnswer{u"Lucie slaví 13.12.", u"neděle, 13.12.2026  (dnes)"}},
        {u"Adamx", 0, std::nullopt},
        {u"24.12.", 0, LookupAnswer{u"24.12. slaví " + christmasEve, christmasEveLine}},
        {u"24.12.", 1, LookupAnswer{u"24.12. slaví Adam a Eva, Štedrý deň", christmasEveLine}},
        {u"24.12", 0, LookupAnswer{u"24.12. slaví " + christmasEve, christmasEveLine}},
        {u"24.12.2004", 0, LookupAnswer{u"24.12. slaví " + christmasEve, u"pátek, 24.12.2004  (před 8024 dny)"}},
        {u"24/12/", 0, LookupAnswer{u"24.12. slaví " + christmasEve, christmasEveLine}},
        {u"13.12.", 0, LookupAnswer{u"13.12. slaví Lucie", u"neděle, 13.12.2026  (dnes)"}},
        {u"12.12.", 0, LookupAnswer{u"12.12. slaví Simona", u"sobota, 12.12.2026  (před 1 dny)"}},
        {u"14.12.", 0, LookupAnswer{u"14.12. slaví Lýdie", u"pondělí, 14.12.2026  (za 1 dní)"}},
        {u"1.1.100", 0,
         LookupAnswer{u"1.1. slaví Nový rok, Den obnovy sam.čes.státu", u"pátek, 1.1.0100  (před 703803 dny)"}},
        {u"31.2.", 0, std::nullopt}, // not a day, and no name
    };
    for (const auto& row : rows) {
        CAPTURE(row.typed);
        CAPTURE(row.jazyk);
        CHECK(Lookup(row.typed, today, row.jazyk) == row.answer);
    }
}

TEST_SUITE_END();
