#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The Czech and the Slovak name-day calendars.

// The text of a day (a name, names, a holiday) for a day and month counted from 1;
// the empty text for a pair that is no day of a leap year.
std::u16string Svatek(std::int16_t Den, std::int16_t Mesic);
std::u16string SvatekSK(std::int16_t Den, std::int16_t Mesic);

// The next day, today included, on which Jmeno has its name day; nothing for a name the
// calendar does not hold. Jmeno is first normalised in place (first character upper case,
// the rest lower case, by Unicode's simple mapping). An empty Jmeno throws
// std::invalid_argument and stays unchanged.
std::optional<std::chrono::year_month_day> DatumSvatku(std::u16string& Jmeno, std::chrono::year_month_day today);
std::optional<std::chrono::year_month_day> DatumSvatkuSK(std::u16string& Jmeno, std::chrono::year_month_day today);
std::optional<std::chrono::year_month_day> DatumSvatku(std::u16string& Jmeno);
std::optional<std::chrono::year_month_day> DatumSvatkuSK(std::u16string& Jmeno);

namespace dnivo::calendar {

enum class Language { Czech, Slovak };

struct NameKey {
    std::u16string name;
    std::int16_t day;
    std::int16_t month;
};

// The name keys of a calendar in table order: by day through the year, within a day in
// text order, each name once (its first day stands).
const std::vector<NameKey>& nameKeys(Language language);

// The normalised form that name matching compares. Unpaired surrogates become U+FFFD.
std::u16string normaliseName(std::u16string_view name);

// The first date on or after today with this day and month; nothing if none before year 9999 ends.
std::optional<std::chrono::year_month_day> nextOccurrence(std::int16_t day, std::int16_t month,
                                                          std::chrono::year_month_day today);

} // namespace dnivo::calendar
