#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The answer of the date/name lookup to a typed text: the two answer lines.
struct LookupAnswer {
    std::u16string line1; // whose name day, and the date
    std::u16string line2; // weekday, full date and the distance from today

    bool operator==(const LookupAnswer&) const = default;
};

// "(za N dní)", "(před N dny)" or "(dnes)" for a distance of N days.
std::u16string DifferenceText(std::int64_t days);

// Reads the text as a date or, failing that, as a name, in the calendar of Jazyk
// (0 Czech, 1 Slovak). Nothing for a name the calendar does not hold: the lines stay.
// Texts shorter than three characters give "---" twice.
std::optional<LookupAnswer> Lookup(std::u16string_view text, std::chrono::year_month_day today, std::int16_t Jazyk);
