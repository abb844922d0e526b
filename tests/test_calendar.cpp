/*
 * Tests the Czech and Slovak name-day calendars: Svatek and SvatekSK give each day's text,
 * DatumSvatku and DatumSvatkuSK find the first date on or after a given day that has a key for a
 * typed name, and nameKeys lists those keys per language. The expected key lists come in table
 * order from calendar_keys.inc. Lookups take the name by reference and rewrite it to its
 * normalised form, which nameLookup checks alongside the date; an empty name throws and is left
 * empty.
 */
#include "calendar/namedays.h"

#include <QSet>
#include <QTest>

#include <stdexcept>

#include "calendar_keys.inc"

using dnivo::calendar::Language;
using dnivo::calendar::nameKeys;

class TestCalendar : public QObject {
    Q_OBJECT
private slots:
    void everyDayOfALeapYearHasAText();
    void dayTexts_data();
    void dayTexts();
    void textsAreUniqueButAlexander();
    void keysInTableOrder();
    void keyFacts();
    void nameLookup_data();
    void nameLookup();
    void normalisationIsSimpleCaseMapping_data();
    void normalisationIsSimpleCaseMapping();
    void emptyNameThrowsAndStaysEmpty();
    void lastYearOfTheDateRange();
};

void TestCalendar::everyDayOfALeapYearHasAText()
{
    // Both calendars are walked over every month and every day from 1 to 31; only days that exist
    // in a leap year may have text, so the leap day counts and the total is 366.
    for (auto lookup : {&Svatek, &SvatekSK}) {
        int found = 0;
        for (qint16 m = 1; m <= 12; ++m) {
            for (qint16 d = 1; d <= 31; ++d) {
                const QString text = lookup(d, m);
                const bool real = QDate::isValid(2004, m, d);
                QCOMPARE(!text.isEmpty(), real);
                if (real) {
                    ++found;
                    // Lengths are counted in UTF-16 units.
                    QVERIFY2(text.size() >= 3 && text.size() <= 36, qPrintable(text));
                    // The clock window draws these without text shaping: composed letters only.
                    QVERIFY2(text == text.normalized(QString::NormalizationForm_C), qPrintable(text));
                    for (const QChar c : text)
                        QVERIFY2(c.category() != QChar::Mark_NonSpacing && c.script() <= QChar::Script_Latin,
                                 qPrintable(text));
                }
            }
        }
        QCOMPARE(found, 366);
    }
}

void TestCalendar::dayTexts_data()
{
    // Rows cover the leap day, one Slovak text used on two days, long holiday texts, and days out
    // of range or impossible within range, which give empty text in both calendars; the last row
    // uses the most negative qint16.
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("czech");
    QTest::addColumn<QString>("slovak");
    QTest::newRow("29.2.") << 29 << 2 << "Horymír"
                           << "Radomír";
    QTest::newRow("1.1.") << 1 << 1 << "Nový rok, Den obnovy sam.čes.státu"
                          << "Nový rok, Deň vzniku Slovenskej rep.";
    QTest::newRow("2.1.") << 2 << 1 << "Karina"
                          << "Alexander";
    QTest::newRow("27.2.") << 27 << 2 << "Alexandr"
                           << "Alexander";
    QTest::newRow("24.12.") << 24 << 12 << "Adam a Eva, Štědrý den"
                            << "Adam a Eva, Štedrý deň";
    QTest::newRow("25.12.") << 25 << 12 << "1.svátek vánoční"
                            << "1.sviatok vianočný";
    QTest::newRow("31.12.") << 31 << 12 << "Silvestr"
                            << "Silvester";
    QTest::newRow("mended 14.2.") << 14 << 2 << "Valentýn"
                                  << "Valentín";
    QTest::newRow("mended 23.10.") << 23 << 10 << "Teodor"
                                   << "Alojzia";
    QTest::newRow("12.3.") << 12 << 3 << "Řehoř (Den přijetí ČR do NATO)"
                           << "Gregor";
    QTest::newRow("29.8.") << 29 << 8 << "Evelína"
                           << "Nikola, Deň Sloven.Nár.Povstania";
    QTest::newRow("30.2.") << 30 << 2 << ""
                           << "";
    QTest::newRow("31.4.") << 31 << 4 << ""
                           << "";
    QTest::newRow("day 0") << 0 << 1 << ""
                           << "";
    QTest::newRow("day 32") << 32 << 1 << ""
                            << "";
    QTest::newRow("month 0") << 1 << 0 << ""
                             << "";
    QTest::newRow("month 13") << 1 << 13 << ""
                              << "";
    QTest::newRow("negative") << -1 << -1 << ""
                              << "";
    QTest::newRow("most negative") << -32768 << -32768 << ""
                                   << "";
}

void TestCalendar::dayTexts()
{
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(QString, czech);
    QFETCH(QString, slovak);
    QCOMPARE(Svatek(qint16(day), qint16(month)), czech);
    QCOMPARE(SvatekSK(qint16(day), qint16(month)), slovak);
}

void TestCalendar::textsAreUniqueButAlexander()
{
    // Counts each non-empty text over all days and returns those seen more than once, in QMap's
    // sorted order.
    const auto repeated = [](QString (*lookup)(qint16, qint16)) {
        QMap<QString, int> count;
        for (qint16 m = 1; m <= 12; ++m)
            for (qint16 d = 1; d <= 31; ++d)
                if (const QString text = lookup(d, m); !text.isEmpty())
                    ++count[text];
        QStringList out;
        for (auto it = count.cbegin(); it != count.cend(); ++it)
            if (*it > 1)
                out += it.key();
        return out;
    };
    QCOMPARE(repeated(&Svatek), QStringList{});
    // Alexander is the only Slovak text on two days; the Czech texts never repeat.
    QCOMPARE(repeated(&SvatekSK), QStringList{"Alexander"});
}

void TestCalendar::keysInTableOrder()
{
    // The count is compared first, so a short list fails before the loop indexes past its end.
    const auto check = [](Language language, const auto& expected) {
        const auto& keys = nameKeys(language);
        QCOMPARE(keys.size(), std::size(expected));
        for (std::size_t i = 0; i < keys.size(); ++i)
            QCOMPARE(keys[i].name, QString::fromUtf8(expected[i]));
    };
    check(Language::Czech, kExpectedCzechKeys);
    check(Language::Slovak, kExpectedSlovakKeys);
}

void TestCalendar::keyFacts()
{
    // Days that some key yields, and days with several keys.
    const auto perDay = [](Language language) {
        // month*100+day gives one number per day, as 14 March becomes 314; every key on a day is
        // collected under it.
        QMap<int, QStringList> days;
        for (const auto& key : nameKeys(language))
            days[key.month * 100 + key.day] += key.name;
        return days;
    };
    const auto czech = perDay(Language::Czech);
    const auto slovak = perDay(Language::Slovak);
    // Of the 366 days, 358 Czech and 360 Slovak ones have at least one key; the others have none.
    QCOMPARE(czech.size(), 358);
    QCOMPARE(slovak.size(), 360);

    const auto several = [](const QMap<int, QStringList>& days, int count) {
        QList<int> out;
        for (auto it = days.cbegin(); it != days.cend(); ++it)
            if (it->size() == count)
                out += it.key();
        return out;
    };
    // Days given as month*100+day; Slovak 629 is the one day with three keys, while Czech 629 has
    // only Pavel.
    QCOMPARE(several(czech, 2), (QList<int>{314, 316, 407, 607, 710, 901, 1002, 1009, 1027, 1224}));
    QCOMPARE(several(czech, 3), QList<int>{});
    QCOMPARE(several(slovak, 2), (QList<int>{202, 223, 225, 303, 308, 310, 522, 1130, 1224}));
    QCOMPARE(several(slovak, 3), QList<int>{629});
    QCOMPARE(czech.value(629), QStringList{"Pavel"});
    // The Slovak Alexander text on 27 February has no key, so a lookup of that name passes over it
    // to the next 2 January, as the Alexander row below shows.
    QVERIFY(!slovak.contains(227));
}

void TestCalendar::nameLookup_data()
{
    // Each row gives the calendar, the name typed, the day searched from, the name as the lookup
    // rewrites it, and the date found, null when no key matches.
    QTest::addColumn<bool>("slovak");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("normalised");
    QTest::addColumn<QDate>("expected");

    const QDate d(2026, 6, 1);
    QTest::newRow("eva") << false << "eva" << d << "Eva" << QDate(2026, 12, 24);
    QTest::newRow("EVA sk") << true << "EVA" << d << "Eva" << QDate(2026, 12, 24);
    QTest::newRow("eVa") << false << "eVa" << d << "Eva" << QDate(2026, 12, 24);
    QTest::newRow("čestmír") << false << "čestmír" << d << "Čestmír" << QDate(2027, 1, 8);
    QTest::newRow("ľubica") << true << "ľubica" << d << "Ľubica" << QDate(2027, 3, 17);
    // A key on the search day itself is found; one on the day before moves to the next year.
    QTest::newRow("today") << false << "Lucie" << QDate(2026, 12, 13) << "Lucie" << QDate(2026, 12, 13);
    QTest::newRow("yesterday") << false << "Simona" << QDate(2026, 12, 13) << "Simona" << QDate(2027, 12, 12);
    // Horymír's key is the leap day, so a search after it waits for the next leap year: from 1
    // March of 2004 or 2005 it finds 2008, and from 2096 it passes over 2100, which has no 29
    // February, to 2104.
    QTest::newRow("Horymír 10.2.2004") << false << "Horymír" << QDate(2004, 2, 10) << "Horymír" << QDate(2004, 2, 29);
    QTest::newRow("Horymír 29.2.2004") << false << "Horymír" << QDate(2004, 2, 29) << "Horymír" << QDate(2004, 2, 29);
    QTest::newRow("Horymír 1.3.2004") << false << "Horymír" << QDate(2004, 3, 1) << "Horymír" << QDate(2008, 2, 29);
    QTest::newRow("Horymír 1.3.2005") << false << "Horymír" << QDate(2005, 3, 1) << "Horymír" << QDate(2008, 2, 29);
    QTest::newRow("Horymír 1.3.2096") << false << "Horymír" << QDate(2096, 3, 1) << "Horymír" << QDate(2104, 2, 29);
    QTest::newRow("Alexander") << true << "Alexander" << QDate(2026, 1, 10) << "Alexander" << QDate(2027, 1, 2);
    QTest::newRow("Petr") << false << "petr" << d << "Petr" << QDate(2027, 2, 22);
    QTest::newRow("Pavel") << false << "Pavel" << d << "Pavel" << QDate(2026, 6, 29);
    QTest::newRow("Rút") << false << "Rút" << d << "Rút" << QDate(2027, 3, 14);
    // Rút and Matylda share a day and each is its own key; the joined text in the "two names" row
    // matches neither.
    QTest::newRow("Matylda") << false << "Matylda" << d << "Matylda" << QDate(2027, 3, 14);
    QTest::newRow("Peter") << true << "Peter" << d << "Peter" << QDate(2026, 6, 29);
    QTest::newRow("Petra sk") << true << "Petra" << d << "Petra" << QDate(2026, 6, 29);
    QTest::newRow("Pavol") << true << "Pavol" << d << "Pavol" << QDate(2026, 6, 29);
    QTest::newRow("Erik sk") << true << "Erik" << d << "Erik" << QDate(2027, 2, 2);
    QTest::newRow("Erika sk") << true << "Erika" << d << "Erika" << QDate(2027, 2, 2);
    QTest::newRow("Erik cz") << false << "Erik" << d << "Erik" << QDate(2026, 10, 26);
    QTest::newRow("Erika cz") << false << "Erika" << d << "Erika" << QDate(2027, 4, 2);
    // The first character is uppercased and the rest lowered, as "tři králové" becomes "Tři
    // králové"; the same name may have a key in one calendar and none in the other.
    QTest::newRow("Tři králové") << false << "tři králové" << d << "Tři králové" << QDate(2027, 1, 6);
    QTest::newRow("Tři králové sk") << true << "tři králové" << d << "Tři králové" << QDate();
    QTest::newRow("Antónia") << true << "antónia" << d << "Antónia" << QDate(2027, 1, 6);
    QTest::newRow("Valentýn") << false << "valentýn" << d << "Valentýn" << QDate(2027, 2, 14);
    QTest::newRow("Alojzia") << true << "alojzia" << d << "Alojzia" << QDate(2026, 10, 23);
    QTest::newRow("Karina sk") << true << "Karina" << d << "Karina" << QDate();
    QTest::newRow("Zora cz") << false << "Zora" << d << "Zora" << QDate(2027, 1, 26);
    QTest::newRow("Zora sk") << true << "Zora" << d << "Zora" << QDate(2027, 1, 22);
    // Whole day texts, parts of them, names with extra blanks and single letters match no key,
    // because whole names are compared.
    QTest::newRow("day text") << false << "Nela, Hromnice" << d << "Nela, hromnice" << QDate();
    QTest::newRow("two names") << false << "Rút/Matylda" << d << "Rút/matylda" << QDate();
    QTest::newRow("Adam a Eva") << false << "Adam a Eva" << d << "Adam a eva" << QDate();
    QTest::newRow("Hromnice") << false << "Hromnice" << d << "Hromnice" << QDate();
    QTest::newRow("Svátek práce") << false << "Svátek práce" << d << "Svátek práce" << QDate();
    QTest::newRow("Sviatok práce") << true << "Sviatok práce" << d << "Sviatok práce" << QDate();
    // The leading blank takes the uppercasing, so the E after it is lowered.
    QTest::newRow("leading space") << false << " Eva" << d << " eva" << QDate();
    QTest::newRow("trailing space") << false << "Eva " << d << "Eva " << QDate();
    QTest::newRow("one letter") << false << "e" << d << "E" << QDate();
}

void TestCalendar::nameLookup()
{
    QFETCH(bool, slovak);
    QFETCH(QString, typed);
    QFETCH(QDate, today);
    QFETCH(QString, normalised);
    QFETCH(QDate, expected);
    const QDate found = slovak ? DatumSvatkuSK(typed, today) : DatumSvatku(typed, today);
    QCOMPARE(typed, normalised);
    QCOMPARE(found, expected);
}

void TestCalendar::normalisationIsSimpleCaseMapping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("normalised");
    // Each character maps to exactly one: ß stays as it is rather than becoming two letters, and İ
    // lowers to a plain i with no combining dot.
    QTest::newRow("sharp s stays one letter") << "ßa"
                                              << "ßa";
    QTest::newRow("dotted capital I lowers to i") << "aİ"
                                                  << "Ai";
    QTest::newRow("Greek with prosgegrammeni") << "ᾳᾼ"
                                               << "ᾼᾳ";
    // Letters outside the BMP, two UTF-16 units each, are mapped as whole code points.
    QTest::newRow("outside the BMP") << QString::fromUcs4(U"\U00010428\U00010400")
                                     << QString::fromUcs4(U"\U00010400\U00010428");
    QTest::newRow("caseless") << "1/. x"
                              << "1/. x";
}

void TestCalendar::normalisationIsSimpleCaseMapping()
{
    QFETCH(QString, typed);
    QFETCH(QString, normalised);
    QCOMPARE(dnivo::calendar::normaliseName(typed), normalised);
}

void TestCalendar::emptyNameThrowsAndStaysEmpty()
{
    QString empty;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, DatumSvatku(empty, QDate(2026, 1, 1)));
    // The Slovak lookup is called without a date here, so it has a default for the day searched
    // from.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, DatumSvatkuSK(empty));
    QVERIFY(empty.isEmpty());
}

void TestCalendar::lastYearOfTheDateRange()
{
    QString name = QStringLiteral("Karina");
    // Karina's key is 2 January: from that day of year 9999 it is found, and from the next day the
    // search would need year 10000, so a null date comes back instead.
    QCOMPARE(DatumSvatku(name, QDate(9999, 1, 2)), QDate(9999, 1, 2));
    QCOMPARE(DatumSvatku(name, QDate(9999, 1, 3)), QDate());
}

QTEST_APPLESS_MAIN(TestCalendar)
#include "test_calendar.moc"
