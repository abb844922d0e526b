/*
 * Runs each settings reader over an in-memory store that holds one key's text, or no key at all,
 * and compares what it returns with the expected value. It then checks that writing the window's
 * place saves both coordinates in one save, as texts that the position reader takes back. The rows
 * pair accepted texts with rejected ones, and each rejected text reads as that reader's default.
 */
#include "core/settings.h"
#include "platform/settings_store.h"
#include "support.h"

#include <map>
#include <vector>

namespace {

enum Reader { Jazyk, ZobrM, IntervalMs, Ukazhned, Ukazokno, MLeft };

} // namespace

TEST_SUITE_BEGIN("settings_readers");

// Under the user's locale, which the tests set to Czech.
TEST_CASE("readers: each text the store gives, and its value")
{
    // Over a million sevens: a value this long must give the default, not a number.
    const std::u16string huge(1 << 20, u'7');
    const struct {
        const char* name;
        Reader reader;
        std::optional<std::u16string> stored; // nothing: no key
        // A double, so that one column holds integers, a boolean as 1 or 0, the ZobrM digit and
        // the fractional MLeft.
        double expected;
    } rows[] = {
        {"Jazyk absent", Jazyk, std::nullopt, 0},
        {"Jazyk 1", Jazyk, u"1", 1},
        {"Jazyk 0", Jazyk, u"0", 0},
        {"Jazyk blank 1", Jazyk, u" 1", 0},
        {"Jazyk 1 blank", Jazyk, u"1 ", 0},
        {"Jazyk 01", Jazyk, u"01", 0},
        {"Jazyk 1.0", Jazyk, u"1.0", 0},
        {"Jazyk empty", Jazyk, u"", 0},
        {"ZobrM absent", ZobrM, std::nullopt, 2},
        {"ZobrM 0", ZobrM, u"0", 0},
        {"ZobrM 1", ZobrM, u"1", 1},
        {"ZobrM 3", ZobrM, u"3", 2},
        {"ZobrM blank 0", ZobrM, u" 0", 2},
        {"ZobrM megabyte", ZobrM, huge, 2},
        {"Interval absent", IntervalMs, std::nullopt, 5000},
        {"Interval 0", IntervalMs, u"0", 0},
        {"Interval 2.5", IntervalMs, u"2.5", 2500},
        {"Interval 2,5", IntervalMs, u"2,5", 2500},
        {"Interval halves to even", IntervalMs, u"0.0025", 2},
        {"Interval largest", IntervalMs, u"65.535", 65535},
        {"Interval too long", IntervalMs, u"66", 5000},
        {"Interval negative", IntervalMs, u"-1", 5000},
        {"Interval 1e999", IntervalMs, u"1e999", 5000},
        {"Interval NaN", IntervalMs, u"NaN", 5000},
        {"Interval letters", IntervalMs, u"abc", 5000},
        {"Interval empty", IntervalMs, u"", 5000},
        {"Interval megabyte", IntervalMs, huge, 5000},
        {"Ukazhned absent", Ukazhned, std::nullopt, 1},
        {"Ukazhned 0", Ukazhned, u"0", 0},
        {"Ukazhned 2", Ukazhned, u"2", 1},
        {"Ukazhned letters", Ukazhned, u"abc", 1},
        {"Ukazhned NaN", Ukazhned, u"NaN", 1},
        {"Ukazhned empty", Ukazhned, u"", 1},
        {"Ukazokno absent", Ukazokno, std::nullopt, 0},
        {"Ukazokno 1", Ukazokno, u"1", 1},
        {"Ukazokno 7", Ukazokno, u"7", 7},
        {"Ukazokno letters", Ukazokno, u"abc", 0},
        {"Ukazokno 1e999", Ukazokno, u"1e999", 0},
        {"MLeft absent", MLeft, std::nullopt, 4321},
        {"MLeft whole", MLeft, u"3450", 3450},
        {"MLeft negative", MLeft, u"-1185", -1185},
        {"MLeft Czech fraction", MLeft, u"2,5", 2.5},
        {"MLeft far off screen", MLeft, u"1e30", 4321},
        {"MLeft NaN", MLeft, u"NaN", 4321},
        {"MLeft letters", MLeft, u"abc", 4321},
        {"MLeft empty", MLeft, u"", 4321},
        {"MLeft megabyte", MLeft, huge, 4321},
    };
    // Indexed by Reader, so its order must match the enum's. A new reader needs an entry here and
    // a case in the switch.
    const std::u16string* const keys[] = {&Nastaveni::Jazyk,    &Nastaveni::ZobrM,    &Nastaveni::Interval,
                                          &Nastaveni::Ukazhned, &Nastaveni::Ukazokno, &Nastaveni::MLeft};
    for (const auto& row : rows) {
        CAPTURE(row.name);
        MemoryStore store;
        if (row.stored)
            store.values[*keys[row.reader]] = *row.stored;
        // No row expects -1, so a reader that the switch misses fails the check.
        double actual = -1;
        switch (row.reader) {
        case Jazyk:
            actual = Nastaveni::ReadJazyk(store);
            break;
        // ZobrM comes back as one character and is turned into its digit; per the rows, any text
        // but "0" or "1" reads as "2".
        case ZobrM: {
            const std::u16string mode = Nastaveni::ReadZobrM(store);
            CHECK(mode.size() == 1);
            actual = mode[0] - u'0';
            break;
        }
        // Seconds in the store, milliseconds back: "2.5" or "2,5" gives 2500, and "0.0025" gives
        // 2.5, rounded half to even to 2. Past 65.535 seconds, below zero, or not a finite number,
        // the reader gives the default 5000.
        case IntervalMs:
            actual = Nastaveni::ReadIntervalMs(store);
            break;
        case Ukazhned:
            // Only "0" reads false; letters, empty text and other numbers all read true.
            actual = Nastaveni::ReadUkazhned(store) ? 1 : 0;
            break;
        case Ukazokno:
            actual = Nastaveni::ReadUkazokno(store);
            break;
        case MLeft:
            // The fallback 4321 matches no stored text in the rows, so a rejected text, "1e30"
            // among them, shows up as the fallback.
            actual = Nastaveni::ReadPosition(store, Nastaveni::MLeft, 4321.0);
            break;
        }
        CHECK(actual == row.expected);
    }
}

// The texts older versions wrote: no group separator, the locale's decimal comma.
TEST_CASE("the window's place is written in one save")
{
    MemoryStore store;
    // Each call makes one save holding both keys: -1185 is written with no fraction, and 2.5 with
    // the Czech decimal comma, as "2,5".
    Nastaveni::WritePosition(store, -1185.0f, 2.5f);
    using Values = SettingsStore::Values;
    Nastaveni::WritePosition(store, 3450.0f, 0.0f);
    REQUIRE(store.saves.size() == 2);
    CHECK(store.saves[0] == Values{{u"MLeft", u"-1185"}, {u"MTop", u"2,5"}});
    CHECK(store.saves[1] == Values{{u"MLeft", u"3450"}, {u"MTop", u"0"}});

    // What is written reads back as the place it was.
    CHECK(Nastaveni::ReadPosition(store, Nastaveni::MLeft, 0) == 3450.0f);
    // The fallback 1 differs from the 0 that was written, so this check sees the stored text and
    // not the default. MLeft's fallback 0 against 3450 does the same.
    CHECK(Nastaveni::ReadPosition(store, Nastaveni::MTop, 1) == 0.0f);
}

TEST_SUITE_END();
