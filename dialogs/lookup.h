#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The answer of the date/name lookup to a typed text: the two answer lines.
struct LookupAnswer {
    QString line1; // whose name day, and the date
    QString line2; // weekday, full date and the distance from today
};

// "(za N dní)", "(před N dny)" or "(dnes)" for a distance of N days.
QString DifferenceText(qint64 days);

// Reads the text as a date or, failing that, as a name, in the calendar of Jazyk
// (0 Czech, 1 Slovak). Nothing for a name the calendar does not hold: the lines stay.
// Texts shorter than three characters give "---" twice.
std::optional<LookupAnswer> Lookup(const QString& text, const QDate& today, qint16 Jazyk);
