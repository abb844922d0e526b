/*
 * Tests the name-day tables behind Svatek and SvatekSK (day text by day and month), DatumSvatku
 * and DatumSvatkuSK (next date of a name, with the typed name rewritten in place), normaliseName
 * and nameKeys, against fixed expected data. Day texts are walked over every day and month pair of
 * the leap year 2004, so 29 February is included and impossible pairs must give empty text. The
 * key tests compare nameKeys' order with arrays from calendar_keys.inc and count the keys per day.
 * The lookup rows show how a found date depends on today and on leap years.
 */
#include "core/namedays.h"
#include "support.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "calendar_keys.inc"

using namespace std::chrono;
using dnivo::calendar::Language;
using dnivo::calendar::nameKeys;

namespace {

using DayLookup = std::u16string (*)(std::int16_t, std::int16_t);

} // namespace

TEST_SUITE_BEGIN("calendar");

TEST_CASE("every day of a leap year has a text")
{
    // Both lookups take the day first and the month second.
    for (const DayLookup lookup : {&Svatek, &SvatekSK}) {
        int found = 0;
        for (std::int16_t m = 1; m <= 12; ++m) {
            for (std::int16_t d = 1; d <= 31; ++d) {
                const std::u16string text = lookup(d, m);
                const bool real = year_month_day{2004y, month(unsigned(m)), day(unsigned(d))}.ok();
                CAPTURE(text);
                // Text exists exactly where the date does: 30 February and 31 April give empty
                // text.
                CHECK(!text.empty() == real);
                if (real) {
                    ++found;
                    CHECK(text.size() >= 3);
                    CHECK(text.size() <= 36);
                    // The clock window draws these without text shaping: composed Latin letters
                    // only, which are all in Latin-1 and Latin Extended-A.
                    for (const char16_t c : text)
                        CHECK(((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x17F)));
                }
            }
        }
        // 366 is the count of days in the leap year 2004.
        CHECK(found == 366);
    }
}

TEST_CASE("day texts")
{
    const struct {
        int day;
        int month;
        std::u16string czech;
        std::u16string slovak;
    } rows[] = {
        {29, 2, u"Horymír", u"Radomír"},
        {1, 1, u"Nový rok, Den obnovy sam.čes.státu", u"Nový rok, Deň vzniku Slovenskej rep."},
        {2, 1, u"Karina", u"Alexander"},
        {27, 2, u"Alexandr", u"Alexander"},
        {24, 12, u"Adam a Eva, Štědrý den", u"Adam a Eva, Štedrý deň"},
        {25, 12, u"1.svátek vánoční", u"1.sviatok vianočný"},
        {31, 12, u"Silvestr", u"Silvester"},
        {14, 2, u"Valentýn", u"Valentín"}, // mended
        {23, 10, u"Teodor", u"Alojzia"},   // mended
        {12, 3, u"Řehoř (Den přijetí ČR do NATO)", u"Gregor"},
        {29, 8, u"Evelína", u"Nikola, Deň Sloven.Nár.Povstania"},
        {30, 2, u"", u""},
        {31, 4, u"", u""},
        {0, 1, u"", u""},
        {32, 1, u"", u""},
        {1, 0, u"", u""},
        {1, 13, u"", u""},
        {-1, -1, u"", u""},
        {-32768, -32768, u"", u""},
    };
    // Rows after 31 December cover impossible and extreme int16 values, which must give empty text
    // rather than fail.
    for (const auto& row : rows) {
        CAPTURE(row.day);
        CAPTURE(row.month);
        CHECK(Svatek(std::int16_t(row.day), std::int16_t(row.month)) == row.czech);
        CHECK(SvatekSK(std::int16_t(row.day), std::int16_t(row.month)) == row.slovak);
    }
}

TEST_CASE("texts are unique but Alexander")
{
    // Counts each non-empty text over all pairs and returns only those met more than once.
    const auto repeated = [](DayLookup lookup) {
        std::map<std::u16string, int> count;
        for (std::int16_t m = 1; m <= 12; ++m)
            for (std::int16_t d = 1; d <= 31; ++d)
                if (const std::u16string text = lookup(d, m); !text.empty())
                    ++count[text];
        std::vector<std::u16string> out;
        for (const auto& [text, n] : count)
            if (n > 1)
                out.push_back(text);
        return out;
    };
    CHECK(repeated(&Svatek).empty());
    // The Slovak "Alexander" is on 2 January and 27 February, as the day text rows show.
    CHECK(repeated(&SvatekSK) == std::vector<std::u16string>{u"Alexander"});
}

TEST_CASE("keys in table order")
{
    const auto check = [](Language language, const auto& expected) {
        const auto& keys = nameKeys(language);
        // REQUIRE ends the case on a size mismatch, so the loop cannot index past either array.
        REQUIRE(keys.size() == std::size(expected));
        for (std::size_t i = 0; i < keys.size(); ++i)
            CHECK(Utf8(keys[i].name) == expected[i]);
    };
    check(Language::Czech, kExpectedCzechKeys);
    check(Language::Slovak, kExpectedSlovakKeys);
}

TEST_CASE("key facts")
{
    // Days that some key yields, and days with several keys.
    using Days = std::map<int, std::vector<std::u16string>>;
    const auto perDay = [](Language language) {
        Days days;
        // Days are keyed as month * 100 + day, so 29 June is 629.
        for (const auto& key : nameKeys(language))
            days[key.month * 100 + key.day].push_back(key.name);
        return days;
    };
    const Days czech = perDay(Language::Czech);
    const Days slovak = perDay(Language::Slovak);
    CHECK(czech.size() == 358);
    CHECK(slovak.size() == 360);

    const auto several = [](const Days& days, std::size_t count) {
        std::vector<int> out;
        for (const auto& [day, names] : days)
            if (names.size() == count)
                out.push_back(day);
        return out;
    };
    CHECK(several(czech, 2) == std::vector<int>{314, 316, 407, 607, 710, 901, 1002, 1009, 1027, 1224});
    CHECK(several(czech, 3).empty());
    CHECK(several(slovak, 2) == std::vector<int>{202, 223, 225, 303, 308, 310, 522, 1130, 1224});
    // The three Slovak keys on 29 June are Peter, Petra and Pavol, as the lookup rows below find;
    // Czech has only Pavel there.
    CHECK(several(slovak, 3) == std::vector<int>{629});
    CHECK(czech.at(629) == std::vector<std::u16string>{u"Pavel"});
    // No Slovak key lands on 27 February, though its text says Alexander; so Alexander looked up
    // on 10 January 2026 finds 2 January 2027.
    CHECK(!slovak.contains(227));
}

TEST_CASE("name lookup")
{
    // The default today, 1 June 2026, for rows that do not depend on the day.
    const year_month_day d = 2026y / 6 / 1;
    const std::optional<year_month_day> none;
    // Today itself counts, and a name whose day has just passed moves to next year; Horymír after
    // 29 February 2004 waits for 2008, and from 2096 for 2104, as 2100 is no leap year.
    const struct {
        bool slovak;
        std::u16string typed;
        year_month_day today;
        std::u16string normalised;
        std::optional<year_month_day> expected;
    } rows[] = {
        {false, u"eva", d, u"Eva", 2026y / 12 / 24},
        {true, u"EVA", d, u"Eva", 2026y / 12 / 24},
        {false, u"eVa", d, u"Eva", 2026y / 12 / 24},
        {false, u"čestmír", d, u"Čestmír", 2027y / 1 / 8},
        {true, u"ľubica", d, u"Ľubica", 2027y / 3 / 17},
        {false, u"Lucie", 2026y / 12 / 13, u"Lucie", 2026y / 12 / 13},   // today
        {false, u"Simona", 2026y / 12 / 13, u"Simona", 2027y / 12 / 12}, // yesterday
        {false, u"Horymír", 2004y / 2 / 10, u"Horymír", 2004y / 2 / 29},
        {false, u"Horymír", 2004y / 2 / 29, u"Horymír", 2004y / 2 / 29},
        {false, u"Horymír", 2004y / 3 / 1, u"Horymír", 2008y / 2 / 29},
        {false, u"Horymír", 2005y / 3 / 1, u"Horymír", 2008y / 2 / 29},
        {false, u"Horymír", 2096y / 3 / 1, u"Horymír", 2104y / 2 / 29},
        {true, u"Alexander", 2026y / 1 / 10, u"Alexander", 2027y / 1 / 2},
        {false, u"petr", d, u"Petr", 2027y / 2 / 22},
        {false, u"Pavel", d, u"Pavel", 2026y / 6 / 29},
        {false, u"Rút", d, u"Rút", 2027y / 3 / 14},
        {false, u"Matylda", d, u"Matylda", 2027y / 3 / 14},
        {true, u"Peter", d, u"Peter", 2026y / 6 / 29},
        {true, u"Petra", d, u"Petra", 2026y / 6 / 29},
        {true, u"Pavol", d, u"Pavol", 2026y / 6 / 29},
        {true, u"Erik", d, u"Erik", 2027y / 2 / 2},
        {true, u"Erika", d, u"Erika", 2027y / 2 / 2},
        {false, u"Erik", d, u"Erik", 2026y / 10 / 26},
        {false, u"Erika", d, u"Erika", 2027y / 4 / 2},
        {false, u"tři králové", d, u"Tři králové", 2027y / 1 / 6},
        {true, u"tři králové", d, u"Tři králové", none},
        {true, u"antónia", d, u"Antónia", 2027y / 1 / 6},
        {false, u"valentýn", d, u"Valentýn", 2027y / 2 / 14},
        {true, u"alojzia", d, u"Alojzia", 2026y / 10 / 23},
        {true, u"Karina", d, u"Karina", none},
        {false, u"Zora", d, u"Zora", 2027y / 1 / 26},
        {true, u"Zora", d, u"Zora", 2027y / 1 / 22},
        {false, u"Nela, Hromnice", d, u"Nela, hromnice", none}, // a day's text
        {false, u"Rút/Matylda", d, u"Rút/matylda", none},
        {false, u"Adam a Eva", d, u"Adam a eva", none},
        {false, u"Hromnice", d, u"Hromnice", none},
        {false, u"Svátek práce", d, u"Svátek práce", none},
        {true, u"Sviatok práce", d, u"Sviatok práce", none},
        {false, u" Eva", d, u" eva", none},
        {false, u"Eva ", d, u"Eva ", none},
        {false, u"e", d, u"E", none},
    };
    // typed is a copy, so each row checks the normalised name the lookup wrote back.
    for (const auto& row : rows) {
        CAPTURE(row.typed);
        CAPTURE(row.slovak);
        std::u16string typed = row.typed;
        const auto found = row.slovak ? DatumSvatkuSK(typed, row.today) : DatumSvatku(typed, row.today);
        CHECK(typed == row.normalised);
        CHECK(found == row.expected);
    }
}

TEST_CASE("normalisation is simple case mapping")
{
    const struct {
        std::u16string typed;
        std::u16string normalised;
    } rows[] = {
        {u"ßa", u"ßa"},                                              // sharp s stays one letter
        {u"aİ", u"Ai"},                                              // dotted capital I lowers to i
        {u"ᾳᾼ", u"ᾼᾳ"},                                              // Greek with prosgegrammeni
        {u"\U00010428\U00010400", u"\U00010400\U00010428"},          // outside the BMP
        {u"1/. x", u"1/. x"},                                        // caseless
        {std::u16string{u'a', char16_t(0xD800), u'B'}, u"A\uFFFDb"}, // an unpaired surrogate
        {std::u16string{char16_t(0xDC00), u'B'}, u"\uFFFDb"},
    };
    for (const auto& row : rows) {
        CAPTURE(row.typed);
        // The first letter is raised and the rest lowered, letter by letter: "aİ" gives "Ai", and
        // an unpaired surrogate becomes U+FFFD.
        CHECK(dnivo::calendar::normaliseName(row.typed) == row.normalised);
    }
}

TEST_CASE("an empty name throws and stays empty")
{
    std::u16string empty;
    // The Slovak lookup is called without a date here, so it needs no today argument.
    CHECK_THROWS_AS(DatumSvatku(empty, 2026y / 1 / 1), std::invalid_argument);
    CHECK_THROWS_AS(DatumSvatkuSK(empty), std::invalid_argument);
    CHECK(empty.empty());
}

TEST_CASE("last year of the date range")
{
    std::u16string name = u"Karina";
    // Karina on 2 January 9999 is found that very day; from 3 January its next date would fall in
    // 10000, beyond the range, so nothing is found.
    CHECK(DatumSvatku(name, 9999y / 1 / 2) == 9999y / 1 / 2);
    CHECK(DatumSvatku(name, 9999y / 1 / 3) == std::nullopt);
}

TEST_SUITE_END();
