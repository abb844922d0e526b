// The lookup dialog's answer and the name lookups on any text, in both calendars: a date
// found for a name is a day whose text holds that name.
#include "core/namedays.h"
#include "core/lookup.h"
#include "platform/linux/qt_core.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const qint16 jazyk = data[0] & 1;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QDate today(2026, 12, 13);
    if (const auto answer = Lookup(ToU16String(text), ToYearMonthDay(today), jazyk);
        answer && (answer->line1.empty() || answer->line2.empty()))
        std::abort();
    std::u16string name = ToU16String(text);
    try {
        const auto found =
            jazyk ? DatumSvatkuSK(name, ToYearMonthDay(today)) : DatumSvatku(name, ToYearMonthDay(today));
        if (found) {
            const QDate date = ToQDate(*found);
            const QString day = ToQString(jazyk ? SvatekSK(qint16(date.day()), qint16(date.month()))
                                                : Svatek(qint16(date.day()), qint16(date.month())));
            if (!date.isValid() || date < today || !day.contains(ToQString(name), Qt::CaseInsensitive))
                std::abort();
        }
    } catch (const std::invalid_argument&) {
        if (!text.isEmpty()) // only the empty name is refused
            std::abort();
    }
    return 0;
}
