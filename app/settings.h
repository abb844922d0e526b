#pragma once

#include <QString>
#include <QtGlobal>

class SettingsStore;

// The program's settings: application path "tesmar\dnivo", section "Nastaveni", seven
// string keys. Each reader turns the stored text into a value; a text the program never
// writes gives the key's default.
namespace Nastaveni {

inline const QString kAppPath = QStringLiteral("tesmar\\dnivo");
inline const QString kSection = QStringLiteral("Nastaveni");

inline const QString MLeft = QStringLiteral("MLeft");
inline const QString MTop = QStringLiteral("MTop");
inline const QString Jazyk = QStringLiteral("Jazyk");
inline const QString ZobrM = QStringLiteral("ZobrM");
inline const QString Interval = QStringLiteral("Interval");
inline const QString Ukazhned = QStringLiteral("Ukazhned");
inline const QString Ukazokno = QStringLiteral("Ukazokno");

// "1" gives 1 (Slovak); every other text gives 0 (Czech).
qint16 ReadJazyk(const SettingsStore& store);

// "0" or "1"; anything else gives "2".
QString ReadZobrM(const SettingsStore& store);

// A window edge in twips, single precision; defaultTwips when absent or not a usable number.
float ReadPosition(const SettingsStore& store, const QString& key, double defaultTwips);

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

} // namespace Nastaveni
