/*
 * Builds the clock face's texts: the time as zero-padded hh:mm:ss, and for a date its d.M.yyyy
 * text, its weekday name and, for Czech or Slovak, today's and tomorrow's name-day texts. Digits
 * does all of the number formatting.
 */
#include "face_texts.h"

#include "core/namedays.h"
#include "platform/locale.h"

namespace {

// The digits of a number, at least `width` of them.
std::u16string Digits(long long value, std::size_t width = 1)
{
    std::u16string text;
    const bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the lowest long long value from overflowing.
    unsigned long long rest = negative ? 0ULL - (unsigned long long)(value) : (unsigned long long)(value);
    do {
        text.insert(text.begin(), char16_t(u'0' + rest % 10));
        rest /= 10;
    } while (rest != 0);
    if (text.size() < width)
        text.insert(0, width - text.size(), u'0');
    if (negative)
        text.insert(text.begin(), u'-');
    return text;
}

} // namespace

std::u16string TimeText(std::chrono::hh_mm_ss<std::chrono::milliseconds> time)
{
    return Digits(time.hours().count(), 2) + u':' + Digits(time.minutes().count(), 2) + u':' +
           Digits(time.seconds().count(), 2);
}

DayTexts DayTextsOf(std::chrono::year_month_day date, std::int16_t Jazyk)
{
    DayTexts texts;
    texts.date =
        Digits(unsigned(date.day())) + u'.' + Digits(unsigned(date.month())) + u'.' + Digits(int(date.year()), 4);
    texts.weekday = WeekdayName(date);
    if (Jazyk == 0 || Jazyk == 1) {
        const auto lookup = Jazyk == 0 ? &Svatek : &SvatekSK;
        // Tomorrow is computed through sys_days, so 31.12. rolls over to 1.1. of the next year.
        const std::chrono::year_month_day tomorrow{std::chrono::sys_days{date} + std::chrono::days{1}};
        texts.today = lookup(std::int16_t(unsigned(date.day())), std::int16_t(unsigned(date.month())));
        texts.tomorrow =
            u"zítra: " + lookup(std::int16_t(unsigned(tomorrow.day())), std::int16_t(unsigned(tomorrow.month())));
    }
    return texts;
}
