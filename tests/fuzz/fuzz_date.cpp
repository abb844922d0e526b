// The date reader on any text, under the Czech and the C locale: a date it gives is a real
// calendar date within the years it reads.
#include "platform/convert.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QLocale czech(QLocale::Czech, QLocale::Czechia);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QDate today(2026, 12, 13);
    for (const QLocale& locale : {czech, QLocale::c()}) {
        const auto date = TextToDate(text, today, locale);
        if (date && (!date->isValid() || date->year() < 100 || date->year() > 9999))
            std::abort();
    }
    return 0;
}
