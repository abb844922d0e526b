/*
 * Reads settings from a SettingsStore into checked values and writes the window position back.
 * Each reader hands the store a default text and turns a stored text it cannot use into a fixed
 * default, so a missing or malformed entry does not reach the caller as it is.
 */
#include "settings.h"

#include "core/convert.h"
#include "platform/settings_store.h"

#include <cmath>
#include <limits>

namespace Nastaveni {

std::int16_t ReadJazyk(const SettingsStore& store)
{
    const std::u16string text = store.read(Jazyk, u"0");
    if (text == u"0")
        return 0;
    return text == u"1" ? 1 : 0;
}

std::u16string ReadZobrM(const SettingsStore& store)
{
    std::u16string text = store.read(ZobrM, u"2");
    if (text == u"0" || text == u"1")
        return text;
    return u"2";
}

float ReadPosition(const SettingsStore& store, std::u16string_view key, double defaultTwips)
{
    const auto fallback = float(defaultTwips);
    // An absent key (read as empty) gives the default as it is, without a trip through text.
    const auto value = TextToNumber(store.read(key, u""));
    // Beyond what a window system can place (16-bit pixel coordinates) is no position.
    constexpr double kLimit = 32767.0 * 15.0;
    if (!value || std::abs(*value) > kLimit)
        return fallback;
    return float(*value);
}

int ReadIntervalMs(const SettingsStore& store)
{
    constexpr int kDefaultMs = 5000;
    const auto seconds = TextToNumber(store.read(Interval, u"5"));
    if (!seconds)
        return kDefaultMs;
    // Seconds become whole milliseconds, rounded half to even: 2.5 gives 2500, while 70 gives
    // 70000, which is over 65535 and falls back to 5000.
    const double ms = RoundHalfEven(*seconds * 1000.0);
    if (ms < 0 || ms > 65535)
        return kDefaultMs;
    return int(ms);
}

bool ReadUkazhned(const SettingsStore& store)
{
    const auto value = TextToNumber(store.read(Ukazhned, u"1"));
    return !value || *value != 0;
}

bool ReadUkazhnedTicked(const SettingsStore& store)
{
    const auto value = TextToNumber(store.read(Ukazhned, u"1"));
    // Unlike ReadUkazhned, this rounds before testing: 0.3 and 0.5 count as off here but as on
    // there, while 1.5 rounds to 2 and is on in both.
    return !value || RoundHalfEven(*value) != 0;
}

double ReadUkazokno(const SettingsStore& store)
{
    return TextToNumber(store.read(Ukazokno, u"0")).value_or(0);
}

void WritePosition(SettingsStore& store, float leftTwips, float topTwips)
{
    store.write({{MLeft, NumberToText(leftTwips)}, {MTop, NumberToText(topTwips)}});
}

} // namespace Nastaveni
