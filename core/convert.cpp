/*
 * Converts between numbers, dates and text under a locale's facts, and rounds to integers with
 * halves going to even. RoundHalfEven underlies TwipsToPixels. TextToDate splits a text into up to
 * three digit groups and assigns them to day, month and year in the order of the locale's short
 * date format, with fieldOrder and the trimming helpers behind it. NumberToText writes the
 * shortest fixed form of a float and swaps in the locale's decimal point and negative sign.
 */
#include "convert.h"

#include <array>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

double RoundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even by default.
    const int mode = std::fegetround();
    // The caller's rounding mode is switched only when it differs, and it is restored after
    // nearbyint, so callers running under another mode see it unchanged.
    if (mode != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    if (mode != FE_TONEAREST)
        std::fesetround(mode);
    return r;
}

std::optional<double> TextToNumber(std::u16string_view text)
{
    const auto value = ReadNumber(text);
    // Infinities and NaN are refused here, so any text that reads as a non-finite value gives
    // nothing.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::u16string NumberToText(float value, const LocaleFacts& locale)
{
    // Infinities and NaN are written as "0" rather than as text that could not be read back.
    if (!std::isfinite(value))
        return u"0";
    char buf[64];
    // With fixed format and no precision, to_chars writes the shortest digits that read back to
    // the same float: 2.5f gives "2.5" and 3.0f gives "3".
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    // Negative zero prints as "-0" and is shown as "0".
    if (res.ptr - buf == 2 && buf[0] == '-' && buf[1] == '0')
        return u"0";
    std::u16string text;
    for (const char* c = buf; c != res.ptr; ++c) {
        if (*c == '.')
            text += locale.decimalPoint;
        else if (*c == '-')
            text += locale.negativeSign;
        else
            text += char16_t(*c);
    }
    return text;
}

int TwipsToPixels(double twips)
{
    // Example: 22.5 twips / 15 = 1.5, which rounds to 2; 37.5 twips gives 2.5, which also rounds
    // to 2.
    const double pixels = RoundHalfEven(twips / 15.0);
    // NaN input gives 0 and not a clamped bound.
    if (std::isnan(pixels))
        return 0;
    // Values at or below the int minimum clamp to it, and values above the maximum clamp to the
    // maximum.
    if (!(pixels > double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (pixels > double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(pixels);
}

namespace {

// The order of day, month and year in a locale's short date format, as 'd', 'M', 'y'.
std::u16string fieldOrder(const LocaleFacts& locale)
{
    std::u16string order;
    for (const char16_t c : locale.shortDateFormat)
        if ((c == u'd' || c == u'M' || c == u'y') && order.find(c) == std::u16string::npos)
            order += c;
    // A format that lacks any one of d, M or y falls back to day, month, year.
    return order.size() == 3 ? order : u"dMy";
}

// The white space that is trimmed from a date's parts: Unicode's space separators and
// the C controls that are white space.
bool isSpace(char16_t c)
{
    constexpr char16_t others[] = {0x85, 0xA0, 0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    if (c == u' ' || (c >= 0x09 && c <= 0x0D) || (c >= 0x2000 && c <= 0x200A))
        return true;
    for (const char16_t o : others)
        if (c == o)
            return true;
    return false;
}

std::u16string_view trimmed(std::u16string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<std::chrono::year_month_day> TextToDate(std::u16string_view text, std::chrono::year_month_day today,
                                                      const LocaleFacts& locale)
{
    std::array<int, 3> numbers{};
    std::array<std::size_t, 3> lengths{};
    std::size_t count = 0;
    for (;;) {
        // Each part ends at the next '.', '/' or '-'; npos marks the last part, and substr(0,
        // npos) takes the rest of the text.
        const std::size_t end = text.find_first_of(u"./-");
        const std::u16string_view digits = trimmed(text.substr(0, end));
        // An empty part, a part of more than four characters or a fourth part rejects the whole
        // text; e.g. "1..2" fails on its empty middle part.
        if (digits.empty() || digits.size() > 4 || count == 3)
            return std::nullopt;
        int n = 0;
        for (const char16_t c : digits) {
            // Only ASCII digits count, so a space inside a part, as opposed to around it, rejects
            // the text.
            if (c < u'0' || c > u'9')
                return std::nullopt;
            n = n * 10 + (c - u'0');
        }
        numbers[count] = n;
        lengths[count] = digits.size();
        ++count;
        if (end == std::u16string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    if (count != 2 && count != 3)
        return std::nullopt;

    std::u16string order = fieldOrder(locale);
    // With two parts the year is dropped from the order and taken from today, so only the order of
    // day and month matters.
    if (count == 2)
        order.erase(order.find(u'y'), 1);
    int day = 0, month = 0, year = int(today.year());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int n = numbers[i];
        if (order[i] == u'y') {
            // Example: "24" gives 2024 and "30" gives 1930; a year written with three or four
            // digits but below 100, such as "099", is rejected.
            if (lengths[i] <= 2)
                year = n < 30 ? 2000 + n : 1900 + n;
            else if (n >= 100)
                year = n;
            else
                return std::nullopt;
        } else if (lengths[i] > 2) {
            // A day or month written with more than two digits is rejected.
            return std::nullopt;
        } else if (order[i] == u'd') {
            day = n;
        } else {
            month = n;
        }
    }
    // This also catches a missing year when today lies outside 100 to 9999.
    if (year < 100 || year > 9999)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                                           std::chrono::day{unsigned(day)}};
    // ok() rejects month 0, day 0 and days past the month's end, such as 31.4. or 29.2. in a year
    // that is not a leap year.
    if (!date.ok())
        return std::nullopt;
    return date;
}
