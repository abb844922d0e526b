#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// The clock window's texts, as the face shows them.

// "hh:mm:ss", two digits each.
std::u16string TimeText(std::chrono::hh_mm_ss<std::chrono::milliseconds> time);

struct DayTexts {
    std::u16string date;    // "d.M.yyyy"
    std::u16string weekday; // its name in the user's language
    // Today's name day and "zítra: " with tomorrow's, from the calendar of Jazyk (0 Czech,
    // 1 Slovak); nothing for another language, whose labels keep what they showed.
    std::optional<std::u16string> today;
    std::optional<std::u16string> tomorrow;
};

DayTexts DayTextsOf(std::chrono::year_month_day date, std::int16_t Jazyk);
