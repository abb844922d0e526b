#pragma once

#include "platform/locale.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Number <-> text conversions under the user's locale, and the rounding the program uses.

// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// A text read as a decimal number under the user's locale (or in the C form "2.5");
// nothing for a text that is not a finite number.
std::optional<double> TextToNumber(std::u16string_view text);

// A single-precision number as text: no leading blank, no group separator, no exponent,
// digits only for a whole number, the locale's decimal separator before a fraction.
std::u16string NumberToText(float value, const LocaleFacts& locale = UserLocale());

// Twips to pixels by the fixed 15, halves to even; clamped to the int range.
int TwipsToPixels(double twips);

// A text read as a date under a locale: day, month and an optional year in the order of
// the locale's short date format, separated by ".", "/" or "-"; the current year (that of
// today) when the year is missing. A two-digit year is 1930 to 2029, other years must lie
// between 100 and 9999. Only real calendar dates; nothing for any other text.
std::optional<std::chrono::year_month_day> TextToDate(std::u16string_view text, std::chrono::year_month_day today,
                                                      const LocaleFacts& locale = UserLocale());
