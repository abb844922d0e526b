/*
 * Serves the Czech and Slovak name-day calendars: a day's text by day and month, and the next date
 * of a given name. From each calendar's day texts a key table is built once, on first use. It
 * lists each name with the first day that carries it, together with an index from name to key. A
 * name lookup normalises the name to an initial capital with the rest in lower case, finds it in
 * that index, and then searches forward from today for the next valid date of that day and month.
 */
#include "namedays.h"

#include "namedays_data.h"
#include "platform/text.h"
#include "platform/today.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace dnivo::calendar {
namespace {

struct MonthDay {
    int month;
    int day;
};

// Days whose whole text is a holiday: they give no name key.
constexpr MonthDay kCzechHolidaysOnly[] = {{1, 1}, {5, 1}, {5, 8}, {7, 5}, {7, 6}, {10, 28}, {11, 2}, {12, 25}};
constexpr MonthDay kSlovakHolidaysOnly[] = {{1, 1}, {5, 1}, {7, 5}, {11, 2}, {12, 25}};

std::u16string_view dayText(Language language, int day, int month)
{
    // Day comes first here, but the data functions take the month first.
    return language == Language::Czech ? czechDayText(month, day) : slovakDayText(month, day);
}

template <std::size_t N> bool contains(const MonthDay (&days)[N], int month, int day)
{
    for (const MonthDay& d : days)
        if (d.month == month && d.day == day)
            return true;
    return false;
}

// Appends the parts of text between the separators, empty parts included.
void split(std::u16string_view text, std::u16string_view separator, std::vector<std::u16string_view>& parts)
{
    // Example: "Jan/Jana" split at "/" gives "Jan" and "Jana"; "A/" gives "A" and an empty part.
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::u16string_view::npos)
            return;
        text.remove_prefix(at + separator.size());
    }
}

// The names that a day's text stands for: what precedes the first ", " or " (",
// cut at every "/" and " a ".
std::vector<std::u16string_view> namesOfDay(std::u16string_view text)
{
    // min takes whichever separator comes first, and npos from both keeps the whole text; "Petr a
    // Pavel, ..." yields "Petr" and "Pavel".
    text = text.substr(0, std::min(text.find(u", "), text.find(u" (")));
    std::vector<std::u16string_view> slashed;
    split(text, u"/", slashed);
    std::vector<std::u16string_view> names;
    for (const std::u16string_view part : slashed)
        split(part, u" a ", names);
    return names;
}

struct KeyTable {
    std::vector<NameKey> keys;
    std::unordered_map<std::u16string, std::size_t> index; // name -> its first key
};

KeyTable buildKeys(Language language)
{
    KeyTable table;
    const bool czech = language == Language::Czech;
    // Days are visited month by month, so a repeated name keeps its earliest date in the year.
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 31; ++day) {
            const std::u16string_view text = dayText(language, day, month);
            // A day with an empty text adds no key.
            if (text.empty())
                continue;
            if (czech ? contains(kCzechHolidaysOnly, month, day) : contains(kSlovakHolidaysOnly, month, day))
                continue;
            for (const std::u16string_view name : namesOfDay(text)) {
                // A name seen before is skipped, so each name has exactly one key and the index
                // points at it.
                if (!table.index.try_emplace(std::u16string(name), table.keys.size()).second)
                    continue;
                table.keys.push_back({std::u16string(name), std::int16_t(day), std::int16_t(month)});
            }
        }
    }
    return table;
}

const KeyTable& keyTable(Language language)
{
    // The first call builds both tables, whichever language it asks for; function-local statics
    // are initialised once, even when first calls run concurrently.
    static const KeyTable czech = buildKeys(Language::Czech);
    static const KeyTable slovak = buildKeys(Language::Slovak);
    return language == Language::Czech ? czech : slovak;
}

void appendCodePoint(std::u16string& out, char32_t c)
{
    // Code points above U+FFFF go back out as a surrogate pair; e.g. U+1F600 gives D83D DE00.
    if (c >= 0x10000) {
        out += char16_t(0xD800 + ((c - 0x10000) >> 10));
        out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        out += char16_t(c);
    }
}

const NameKey* findKey(Language language, std::u16string& Jmeno)
{
    // An empty name throws rather than giving nothing.
    if (Jmeno.empty())
        throw std::invalid_argument("empty name");
    // The caller's string is overwritten with the normalised form, and the caller sees the change.
    Jmeno = normaliseName(Jmeno);
    const KeyTable& table = keyTable(language);
    const auto it = table.index.find(Jmeno);
    return it == table.index.end() ? nullptr : &table.keys[it->second];
}

template <typename TodayOf>
std::optional<std::chrono::year_month_day> nameDay(Language language, std::u16string& Jmeno, TodayOf today)
{
    const NameKey* key = findKey(language, Jmeno);
    if (!key)
        return std::nullopt; // the clock is not read for an unknown name
    return nextOccurrence(key->day, key->month, today());
}

} // namespace

const std::vector<NameKey>& nameKeys(Language language)
{
    return keyTable(language).keys;
}

std::u16string normaliseName(std::u16string_view name)
{
    std::u16string out;
    out.reserve(name.size());
    bool first = true;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char32_t c = name[i];
        // A valid surrogate pair is joined into one code point so that the case mapping sees the
        // whole character; a lone surrogate becomes U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (name[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        // Only the first character goes through SimpleUpperCase and all the others through
        // SimpleLowerCase, so "jAN" becomes "Jan".
        appendCodePoint(out, first ? SimpleUpperCase(c) : SimpleLowerCase(c));
        first = false;
    }
    return out;
}

std::optional<std::chrono::year_month_day> nextOccurrence(std::int16_t day, std::int16_t month,
                                                          std::chrono::year_month_day today)
{
    using namespace std::chrono;
    // A day or month outside its range is refused before the year loop.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    // The search starts in today's year; a date already past moves to the next year, and 29.2.
    // seen from a year that is not a leap year moves to the next leap year. 31.4. never exists, so
    // the loop runs to 9999 and gives nothing.
    for (int y = int(today.year()); y <= 9999; ++y) {
        const year_month_day candidate{year{y}, std::chrono::month{unsigned(month)}, std::chrono::day{unsigned(day)}};
        if (candidate.ok() && candidate >= today)
            return candidate;
    }
    return std::nullopt;
}

} // namespace dnivo::calendar

using dnivo::calendar::Language;

std::u16string Svatek(std::int16_t Den, std::int16_t Mesic)
{
    // Den and Mesic pass through dayText, which hands them to the data in the order month, then
    // day.
    return std::u16string(dnivo::calendar::dayText(Language::Czech, Den, Mesic));
}

std::u16string SvatekSK(std::int16_t Den, std::int16_t Mesic)
{
    return std::u16string(dnivo::calendar::dayText(Language::Slovak, Den, Mesic));
}

std::optional<std::chrono::year_month_day> DatumSvatku(std::u16string& Jmeno, std::chrono::year_month_day today)
{
    return dnivo::calendar::nameDay(Language::Czech, Jmeno, [&] { return today; });
}

std::optional<std::chrono::year_month_day> DatumSvatkuSK(std::u16string& Jmeno, std::chrono::year_month_day today)
{
    return dnivo::calendar::nameDay(Language::Slovak, Jmeno, [&] { return today; });
}

// These overloads take today from Today() and not from the caller.
std::optional<std::chrono::year_month_day> DatumSvatku(std::u16string& Jmeno)
{
    return dnivo::calendar::nameDay(Language::Czech, Jmeno, [] { return Today(); });
}

std::optional<std::chrono::year_month_day> DatumSvatkuSK(std::u16string& Jmeno)
{
    return dnivo::calendar::nameDay(Language::Slovak, Jmeno, [] { return Today(); });
}
