/*
 * Each reader asks the store for one key, passing that key's default text for when the key is
 * absent, and turns the text into the value the program uses. Any text the program never writes
 * gives the default. Numeric keys go through TextToNumber, so a text that is not a number also
 * gives the default.
 */
#include "settings.h"

#include "platform/convert.h"
#include "platform/linux/qt_core.h"
#include "platform/settings_store.h"

#include <cmath>
#include <limits>

namespace Nastaveni {

qint16 ReadJazyk(const SettingsStore& store)
{
    const QString text = store.read(Jazyk, QStringLiteral("0"));
    if (text == QLatin1String("0"))
        return 0;
    return text == QLatin1String("1") ? 1 : 0;
}

QString ReadZobrM(const SettingsStore& store)
{
    const QString text = store.read(ZobrM, QStringLiteral("2"));
    if (text == QLatin1String("0") || text == QLatin1String("1"))
        return text;
    return QStringLiteral("2");
}

float ReadPosition(const SettingsStore& store, const QString& key, double defaultTwips)
{
    const auto fallback = float(defaultTwips);
    // An absent key (read as empty) gives the default as it is, without a trip through text.
    const auto value = TextToNumber(ToU16String(store.read(key, QString())));
    // Beyond what a window system can place (16-bit pixel coordinates) is no position.
    constexpr double kLimit = 32767.0 * 15.0;
    // kLimit is 491505 twips, so a stored 500000 gives defaultTwips, as does an empty or
    // non-numeric text.
    if (!value || std::abs(*value) > kLimit)
        return fallback;
    return float(*value);
}

int ReadIntervalMs(const SettingsStore& store)
{
    constexpr int kDefaultMs = 5000;
    const auto seconds = TextToNumber(ToU16String(store.read(Interval, QStringLiteral("5"))));
    if (!seconds)
        return kDefaultMs;
    const double ms = RoundHalfEven(*seconds * 1000.0);
    // "66" gives 66000 and "-1" gives -1000; both are out of range, so the result is 5000. "0"
    // gives 0.
    if (ms < 0 || ms > 65535)
        return kDefaultMs;
    return int(ms);
}

bool ReadUkazhned(const SettingsStore& store)
{
    const auto value = TextToNumber(ToU16String(store.read(Ukazhned, QStringLiteral("1"))));
    return !value || *value != 0;
}

bool ReadUkazhnedTicked(const SettingsStore& store)
{
    const auto value = TextToNumber(ToU16String(store.read(Ukazhned, QStringLiteral("1"))));
    // Unlike ReadUkazhned, the number is rounded first: "0.4" rounds to 0 and leaves the box
    // clear, while ReadUkazhned reads it as shown.
    return !value || RoundHalfEven(*value) != 0;
}

double ReadUkazokno(const SettingsStore& store)
{
    return TextToNumber(ToU16String(store.read(Ukazokno, QStringLiteral("0")))).value_or(0);
}

} // namespace Nastaveni
