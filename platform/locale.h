#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// What the program takes from the user's locale.
struct LocaleFacts {
    std::u16string decimalPoint;
    std::u16string negativeSign;
    // The short date format in the letters d, M and y (as "d. M. yyyy"): the order of the fields.
    std::u16string shortDateFormat;
};

LocaleFacts UserLocale();

// The long name of a date's weekday in the user's language ("sobota").
std::u16string WeekdayName(std::chrono::year_month_day date);

// A text read as a number the way the system reads what a user types: under the user's
// locale, or failing that in the C form ("2.5", "1e3"); nothing for a text it does not read.
// Each system has its own rules for group separators, signs and exponents, and the program
// keeps them.
std::optional<double> ReadNumber(std::u16string_view text);
