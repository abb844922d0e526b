#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <vector>

// The Czech and the Slovak name-day calendars.

// The text of a day (a name, names, a holiday) for a day and month counted from 1;
// the empty text for a pair that is no day of a leap year.
QString Svatek(qint16 Den, qint16 Mesic);
QString SvatekSK(qint16 Den, qint16 Mesic);

// The next day, today included, on which Jmeno has its name day; a null QDate for a name
// the calendar does not hold. Jmeno is first normalised in place (first character upper
// case, the rest lower case, by Unicode's simple mapping). An empty Jmeno throws
// std::invalid_argument and stays unchanged.
QDate DatumSvatku(QString& Jmeno, const QDate& today);
QDate DatumSvatkuSK(QString& Jmeno, const QDate& today);
QDate DatumSvatku(QString& Jmeno);
QDate DatumSvatkuSK(QString& Jmeno);

namespace dnivo::calendar {

enum class Language { Czech, Slovak };

struct NameKey {
    QString name;
    qint16 day;
    qint16 month;
};

// The name keys of a calendar in table order: by day through the year, within a day in
// text order, each name once (its first day stands).
const std::vector<NameKey>& nameKeys(Language language);

// The normalised form that name matching compares.
QString normaliseName(const QString& name);

// The first date on or after today with this day and month; null if none before year 9999 ends.
QDate nextOccurrence(qint16 day, qint16 month, const QDate& today);

} // namespace dnivo::calendar
