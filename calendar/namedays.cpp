/*
 * Answers name-day queries for the Czech and Slovak calendars from the per-day text tables.
 * `dayText` reads a day's text straight from the table. `keyTable` builds a name index for both
 * languages once, on its first call, through `buildKeys`: it walks the year in order, splits each
 * day's text into names and records each name's first day. `findKey` normalises the caller's name
 * in place and looks it up in that index. `nameDay` then asks for today only when a key is found,
 * and returns the next occurrence of that day.
 */
#include "namedays.h"

#include "namedays_data.h"

#include <QHash>

#include <unicode/uchar.h>

#include <stdexcept>

namespace dnivo::calendar {
namespace {

struct MonthDay {
    int month;
    int day;
};

// Days whose whole text is a holiday: they give no name key.
constexpr MonthDay kCzechHolidaysOnly[] = {{1, 1}, {5, 1}, {5, 8}, {7, 5}, {7, 6}, {10, 28}, {11, 2}, {12, 25}};
constexpr MonthDay kSlovakHolidaysOnly[] = {{1, 1}, {5, 1}, {7, 5}, {11, 2}, {12, 25}};

const DayTexts& daysOf(Language language)
{
    return language == Language::Czech ? kCzechDays : kSlovakDays;
}

// Out-of-range pairs and the null slots past a month's end (such as 30 February) both give a null
// QString.
QString dayText(Language language, qint16 day, qint16 month)
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return {};
    const char16_t* text = daysOf(language)[month - 1][day - 1];
    return text ? QString::fromUtf16(text) : QString();
}

template <std::size_t N> bool contains(const MonthDay (&days)[N], int month, int day)
{
    for (const MonthDay& d : days)
        if (d.month == month && d.day == day)
            return true;
    return false;
}

// The names that a day's text stands for: what precedes the first ", " or " (",
// cut at every "/" and " a ".
QStringList namesOfDay(const QString& text)
{
    // The earlier of the two stops ends the names. For example, "Petr a Pavel, svátek" is cut to
    // "Petr a Pavel" and then split into "Petr" and "Pavel".
    qsizetype end = text.size();
    for (const char* stop : {", ", " ("}) {
        const qsizetype at = text.indexOf(QLatin1String(stop));
        if (at >= 0 && at < end)
            end = at;
    }
    QStringList names;
    for (const QString& part : text.left(end).split(QLatin1Char('/')))
        names += part.split(QLatin1String(" a "));
    return names;
}

struct KeyTable {
    std::vector<NameKey> keys;
    QHash<QString, std::size_t> index; // name -> its first key
};

KeyTable buildKeys(Language language)
{
    KeyTable table;
    const bool czech = language == Language::Czech;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 31; ++day) {
            const char16_t* text = daysOf(language)[month - 1][day - 1];
            if (!text)
                continue;
            // Holiday-only days are skipped by day and month, before their text is split.
            if (czech ? contains(kCzechHolidaysOnly, month, day) : contains(kSlovakHolidaysOnly, month, day))
                continue;
            for (const QString& name : namesOfDay(QString::fromUtf16(text))) {
                // The year is walked in order, so a name on two days keeps its earlier day.
                if (table.index.contains(name))
                    continue;
                table.index.insert(name, table.keys.size());
                table.keys.push_back({name, qint16(day), qint16(month)});
            }
        }
    }
    return table;
}

const KeyTable& keyTable(Language language)
{
    // Function-local statics: both tables are built on the first call, whichever language asked,
    // and the language guarantees their initialisation happens once.
    static const KeyTable czech = buildKeys(Language::Czech);
    static const KeyTable slovak = buildKeys(Language::Slovak);
    return language == Language::Czech ? czech : slovak;
}

void appendCodePoint(QString& out, char32_t c)
{
    // Code points above U+FFFF take two UTF-16 units in a QString.
    if (QChar::requiresSurrogates(c)) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

const NameKey* findKey(Language language, QString& Jmeno)
{
    // The throw comes before the normalising, so an empty name is left unchanged.
    if (Jmeno.isEmpty())
        throw std::invalid_argument("empty name");
    // The caller's string is rewritten even when the name is not found.
    Jmeno = normaliseName(Jmeno);
    const KeyTable& table = keyTable(language);
    const auto it = table.index.constFind(Jmeno);
    // The index holds a position in `keys`; the pointer stays valid because the table is a const
    // static.
    return it == table.index.cend() ? nullptr : &table.keys[*it];
}

template <typename Today> QDate nameDay(Language language, QString& Jmeno, Today today)
{
    const NameKey* key = findKey(language, Jmeno);
    if (!key)
        return {}; // the clock is not read for an unknown name
    return nextOccurrence(key->day, key->month, today());
}

} // namespace

const std::vector<NameKey>& nameKeys(Language language)
{
    return keyTable(language).keys;
}

QString normaliseName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    bool first = true;
    // Case is mapped per whole code point, one for one, so "čESTMÍR" becomes "Čestmír".
    for (char32_t c : name.toUcs4()) {
        appendCodePoint(out, first ? char32_t(u_toupper(UChar32(c))) : char32_t(u_tolower(UChar32(c))));
        first = false;
    }
    return out;
}

QDate nextOccurrence(qint16 day, qint16 month, const QDate& today)
{
    // Tries each year from today's. With today 13 December 2026, day 29 of month 2 fails in 2027
    // and gives 29 February 2028. A pair valid in no year, such as 31 April, runs through year
    // 9999 and returns null.
    for (int year = today.year(); year <= 9999; ++year) {
        const QDate candidate(year, month, day);
        if (candidate.isValid() && candidate >= today)
            return candidate;
    }
    return {};
}

} // namespace dnivo::calendar

using dnivo::calendar::Language;

QString Svatek(qint16 Den, qint16 Mesic)
{
    return dnivo::calendar::dayText(Language::Czech, Den, Mesic);
}

QString SvatekSK(qint16 Den, qint16 Mesic)
{
    return dnivo::calendar::dayText(Language::Slovak, Den, Mesic);
}

QDate DatumSvatku(QString& Jmeno, const QDate& today)
{
    return dnivo::calendar::nameDay(Language::Czech, Jmeno, [&] { return today; });
}

QDate DatumSvatkuSK(QString& Jmeno, const QDate& today)
{
    return dnivo::calendar::nameDay(Language::Slovak, Jmeno, [&] { return today; });
}

// The clock is read inside the lambda, so only when the name is known.
QDate DatumSvatku(QString& Jmeno)
{
    return dnivo::calendar::nameDay(Language::Czech, Jmeno, [] { return QDate::currentDate(); });
}

QDate DatumSvatkuSK(QString& Jmeno)
{
    return dnivo::calendar::nameDay(Language::Slovak, Jmeno, [] { return QDate::currentDate(); });
}
