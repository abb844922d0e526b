/*
 * Checks rounding, twips-to-pixel conversion, number parsing and formatting under a locale, and
 * TextToDate's reading of short dates. Each case is a table row walked in a loop, with CAPTURE
 * naming the failing input. A LocaleFacts holds, in order, the decimal sign, the minus sign and
 * the short date format; without one the user's locale applies.
 */
#include "core/convert.h"
#include "support.h"

#include <limits>

using namespace std::chrono;

TEST_SUITE_BEGIN("convert");

TEST_CASE("rounding is half to even")
{
    const struct {
        double value;
        double rounded;
    } rows[] = {{0.5, 0.0}, {1.5, 2.0}, {2.5, 2.0}, {-2.5, -2.0}, {2.5000001, 3.0}, {428.5, 428.0}};
    for (const auto& row : rows) {
        CAPTURE(row.value);
        CHECK(RoundHalfEven(row.value) == row.rounded);
    }
}

TEST_CASE("twips to pixels")
{
    // Fifteen twips make a pixel: 6345 / 15 = 423. NaN gives 0, and values past int's range,
    // infinities included, clamp to its limits.
    const struct {
        double twips;
        int pixels;
    } rows[] = {
        {6345, 423},
        {2370, 158},
        {22.5, 2}, // 1.5 pixels, half to even
        {37.5, 2}, // 2.5 pixels
        {-22.5, -2},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e300, std::numeric_limits<int>::max()},
        {-1e300, std::numeric_limits<int>::min()},
        {-std::numeric_limits<double>::infinity(), std::numeric_limits<int>::min()},
    };
    for (const auto& row : rows) {
        CAPTURE(row.twips);
        CHECK(TwipsToPixels(row.twips) == row.pixels);
    }
}

// Under the user's locale, which the tests set to Czech.
TEST_CASE("text to number")
{
    // Both the comma and the point are read as decimal signs; overflow to infinity and the words
    // NaN and inf give no value.
    const struct {
        std::u16string text;
        std::optional<double> value;
    } rows[] = {
        {u"5", 5.0},
        {u"2,5", 2.5}, // Czech decimal comma
        {u"2.5", 2.5}, // decimal point
        {u"-3", -3.0},
        {u"", std::nullopt},
        {u"abc", std::nullopt},
        {u"1e999", std::nullopt}, // overflow
        {u"NaN", std::nullopt},
        {u"inf", std::nullopt},
    };
    for (const auto& row : rows) {
        CAPTURE(row.text);
        const auto number = TextToNumber(row.text);
        CHECK(number.has_value() == row.value.has_value());
        if (number && row.value)
            CHECK(*number == *row.value);
    }
}

TEST_CASE("number to text")
{
    // Negative zero prints as 0, and infinity and NaN both fall back to 0.
    const struct {
        float value;
        std::u16string text;
    } rows[] = {
        {3450.0f, u"3450"}, // whole, no group separator
        {0.0f, u"0"},
        {-0.0f, u"0"},
        {-1185.0f, u"-1185"},
        {6427.5f, u"6427,5"},  // a fraction in Czech
        {1.0e7f, u"10000000"}, // large, no exponent
        {std::numeric_limits<float>::infinity(), u"0"},
        {std::numeric_limits<float>::quiet_NaN(), u"0"},
    };
    for (const auto& row : rows) {
        CAPTURE(row.value);
        CHECK(NumberToText(row.value) == row.text); // the user's locale: Czech
    }
    // The locale's own signs.
    const LocaleFacts other{u"\u066B", u"\u2212", u"d/M/y"};
    CHECK(NumberToText(-2.5f, other) == u"\u22122\u066B5");
}

TEST_CASE("date reader")
{
    // The format sets the field order: day first for czech, month first for american, year first
    // for swedish; a missing year comes from today.
    const LocaleFacts czech{u",", u"-", u"dd.MM.yy"};
    const LocaleFacts american{u".", u"-", u"M/d/yy"};
    const LocaleFacts swedish{u",", u"\u2212", u"yyyy-MM-dd"};
    const year_month_day today = 2026y / 12 / 13;
    const std::optional<year_month_day> none;
    // Two-digit years map 04 to 2004 and 29 to 2029 but 30 to 1930; longer years are accepted from
    // 100 to 9999, and 099 is refused.
    const struct {
        const LocaleFacts& locale;
        std::u16string text;
        std::optional<year_month_day> date;
    } rows[] = {
        {czech, u"24.12.2004", 2004y / 12 / 24},
        {czech, u"24.12", 2026y / 12 / 24},
        {czech, u"24/12", 2026y / 12 / 24},
        {czech, u"24-12-2004", 2004y / 12 / 24},
        {czech, u"1.3.2004", 2004y / 3 / 1},
        {czech, u"01.03.", none}, // the final separator is the lookup's to cut
        {czech, u" 24. 12. ", none},
        {czech, u"24. 12", 2026y / 12 / 24},
        {czech, u"\u00A024.\u300012\u2009", 2026y / 12 / 24}, // Unicode blanks around the parts
        {czech, u"24.\u200B12", none},                        // a zero-width space is no blank
        {czech, u"29.2.2024", 2024y / 2 / 29},
        {czech, u"29.2.2023", none},
        {czech, u"31.2", none},
        {czech, u"31.4", none},
        {czech, u"0.1", none},
        {czech, u"1.13", none},
        {czech, u"24.12.04", 2004y / 12 / 24},
        {czech, u"24.12.29", 2029y / 12 / 24},
        {czech, u"24.12.30", 1930y / 12 / 24},
        {czech, u"1.1.100", 100y / 1 / 1},
        {czech, u"1.1.099", none},
        {czech, u"31.12.9999", 9999y / 12 / 31},
        {czech, u"1.1.10000", none},
        {czech, u"123.1", none},
        {czech, u"24..12", none},
        {czech, u"1.2.3.4", none},
        {czech, u"24", none},
        {czech, u"Adam", none},
        {czech, u"2x.12", none},
        {czech, u"24.12.2004 10:00", none},
        {czech, u"", none},
        {czech, u"\uFF12\uFF14.12", none}, // full-width digits are no digits here
        {american, u"12/24", 2026y / 12 / 24},
        {american, u"12/24/2004", 2004y / 12 / 24},
        {american, u"24/12", none},
        {american, u"2/29/2023", none},
        {swedish, u"2004-12-24", 2004y / 12 / 24},
        {swedish, u"12-24", 2026y / 12 / 24},
    };
    for (const auto& row : rows) {
        CAPTURE(row.text);
        CAPTURE(row.locale.shortDateFormat);
        // Comparing the optionals checks both whether a date was found and which one.
        CHECK(TextToDate(row.text, today, row.locale) == row.date);
    }
    // A format without all three fields reads day, month, year.
    CHECK(TextToDate(u"2.1.2004", today, LocaleFacts{u".", u"-", u"yyyy"}) == 2004y / 1 / 2);
}

TEST_SUITE_END();
