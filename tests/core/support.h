/*
 * Test helpers shared by the core's tests: MemoryStore keeps settings in a map and logs each
 * write, Utf8 turns UTF-16 into UTF-8, and doctest StringMaker specialisations use it to print
 * UTF-16 strings and dates in failure messages.
 */
#pragma once

#include "platform/settings_store.h"

#include <doctest/doctest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A store in memory that keeps each save it is asked for.
class MemoryStore final : public SettingsStore {
public:
    std::u16string read(std::u16string_view key, std::u16string_view defaultText) const override
    {
        const auto found = values.find(std::u16string(key));
        // A missing key gives the default and is not added to the map.
        return found == values.end() ? std::u16string(defaultText) : found->second;
    }
    void write(const Values& given) override
    {
        // Each save is logged whole before it is merged; keys absent from a later save keep their
        // earlier text.
        saves.push_back(given);
        for (const auto& [key, text] : given)
            values[key] = text;
    }
    std::map<std::u16string, std::u16string> values;
    std::vector<Values> saves;
};

// UTF-16 to UTF-8, for comparing with narrow literals and for printing; an unpaired
// surrogate is written as U+FFFD.
inline std::string Utf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate followed by a low one joins into one code point: D83D and DE00 give
        // 1F600, and the low half is skipped.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        // One to four bytes by code point range: U+00E9 becomes C3 A9, U+20AC becomes E2 82 AC.
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace doctest {

template <> struct StringMaker<std::u16string> {
    static String convert(const std::u16string& text) { return ('"' + Utf8(text) + '"').c_str(); }
};

template <> struct StringMaker<std::chrono::year_month_day> {
    static String convert(const std::chrono::year_month_day& date)
    {
        // Printed as day.month.year, for 24 December 2026 "24.12.2026".
        return (std::to_string(unsigned(date.day())) + '.' + std::to_string(unsigned(date.month())) + '.' +
                std::to_string(int(date.year())))
            .c_str();
    }
};

template <> struct StringMaker<std::optional<std::chrono::year_month_day>> {
    static String convert(const std::optional<std::chrono::year_month_day>& date)
    {
        // An empty optional prints as "nothing".
        return date ? StringMaker<std::chrono::year_month_day>::convert(*date) : String("nothing");
    }
};

} // namespace doctest
