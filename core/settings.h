#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class SettingsStore;

// The program's settings: application path "tesmar\dnivo", section "Nastaveni", seven
// string keys. Each reader turns the stored text into a value; a text the program never
// writes gives the key's default.
namespace Nastaveni {

inline const std::u16string kAppPath = u"tesmar\\dnivo";
inline const std::u16string kSection = u"Nastaveni";

inline const std::u16string MLeft = u"MLeft";
inline const std::u16string MTop = u"MTop";
inline const std::u16string Jazyk = u"Jazyk";
inline const std::u16string ZobrM = u"ZobrM";
inline const std::u16string Interval = u"Interval";
inline const std::u16string Ukazhned = u"Ukazhned";
inline const std::u16string Ukazokno = u"Ukazokno";

// "1" gives 1 (Slovak); every other text gives 0 (Czech).
std::int16_t ReadJazyk(const SettingsStore& store);

// "0" or "1"; anything else gives "2".
std::u16string ReadZobrM(const SettingsStore& store);

// A window edge in twips, single precision; defaultTwips when absent or not a usable number.
float ReadPosition(const SettingsStore& store, std::u16string_view key, double defaultTwips);

// The auto-hide delay in ms (0 = never); 5000 for a text that is not a number of seconds
// from 0 to 65.535.
int ReadIntervalMs(const SettingsStore& store);

// Whether the clock window stays up at the end of start-up: any number but 0.
bool ReadUkazhned(const SettingsStore& store);

// The settings dialog's "show at start" box: 0 clear, 1 ticked; any other text ticked,
// the key's default.
bool ReadUkazhnedTicked(const SettingsStore& store);

// The tray trigger as a number: 0 hover, 1 click, anything else neither.
double ReadUkazokno(const SettingsStore& store);

// The clock window's place in twips, both edges in one save, as the locale writes numbers.
void WritePosition(SettingsStore& store, float leftTwips, float topTwips);

} // namespace Nastaveni
