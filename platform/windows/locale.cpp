/*
 * Reads the user's locale settings for number and date display, and parses numbers the user types.
 * Texts come from GetLocaleInfoEx through one helper that falls back when the call fails. Numbers
 * go through the OLE automation parser.
 */
#include "platform/locale.h"

#include <windows.h>

#include <oleauto.h>

namespace {

std::u16string localeInfo(LCTYPE type, const char16_t* fallback)
{
    wchar_t buffer[128];
    const int size = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 128);
    // A result of 0 is a failure and 1 is an empty text, since the count includes the terminator;
    // both give the fallback.
    if (size <= 1)
        return fallback;
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), std::size_t(size - 1));
}

} // namespace

LocaleFacts UserLocale()
{
    return {localeInfo(LOCALE_SDECIMAL, u"."), localeInfo(LOCALE_SNEGATIVESIGN, u"-"),
            localeInfo(LOCALE_SSHORTDATE, u"M/d/yyyy")};
}

std::u16string WeekdayName(std::chrono::year_month_day date)
{
    // By the locale's list of names: GetDateFormatEx knows no date before 1601.
    const unsigned monday = std::chrono::weekday(std::chrono::sys_days(date)).iso_encoding() - 1;
    return localeInfo(LOCALE_SDAYNAME1 + monday, u"");
}

std::optional<double> ReadNumber(std::u16string_view text)
{
    std::wstring copy(text.begin(), text.end());
    double value = 0;
    // The user's locale is tried first, then the invariant one, so "1.5" still reads where the
    // decimal mark is a comma.
    for (const LCID locale : {LOCALE_USER_DEFAULT, LOCALE_INVARIANT})
        if (SUCCEEDED(VarR8FromStr(copy.data(), locale, 0, &value)))
            return value;
    return std::nullopt;
}
