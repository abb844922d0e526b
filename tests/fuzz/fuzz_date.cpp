// The date reader on any text, under the Czech and the C locale: a date it gives is a real
// calendar date within the years it reads.
#include "core/convert.h"
#include "platform/linux/qt_core.h"

#include <QLocale>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const LocaleFacts czech = LocaleFactsOf(QLocale(QLocale::Czech, QLocale::Czechia));
    static const LocaleFacts c = LocaleFactsOf(QLocale::c());
    const std::u16string text = ToU16String(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    const auto today = ToYearMonthDay(QDate(2026, 12, 13));
    for (const LocaleFacts* locale : {&czech, &c}) {
        const auto date = TextToDate(text, today, *locale);
        if (date && (!ToQDate(*date).isValid() || !date->ok() || date->year() < std::chrono::year(100) ||
                     date->year() > std::chrono::year(9999)))
            std::abort();
    }
    return 0;
}
