// The settings file against QSettings itself: files that QSettings wrote or reads read the same
// in Dnivo's store, and what the store writes QSettings reads back, every other key unchanged.
#include "support.h"

#include <QSettings>
#include <QTest>

#include <optional>

namespace {

// QSettings' reading of the text: key under [Nastaveni], as the text Dnivo stores; a list is its
// items joined by commas. A fresh file for each reading: QSettings caches what it read.
std::optional<QString> qtValue(const QByteArray& text, const QString& key)
{
    // Static, so one folder and one counter serve every call: the calls write 1.conf, 2.conf and
    // so on, each a file QSettings has never read.
    static QTemporaryDir dir;
    static int count = 0;
    const QString path = dir.path() + QStringLiteral("/%1.conf").arg(++count);
    QFile file(path);
    // A failed or short write returns a marker that no key's real value is expected to equal, so
    // the comparison fails instead of reading a half-written file.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return QStringLiteral("<not written>");
    file.close();
    // beginGroup makes the key name below refer to that key under [Nastaveni].
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Nastaveni"));
    if (!settings.contains(key))
        return std::nullopt;
    const QVariant value = settings.value(key);
    // An invalid value, as from @Invalid(), has UnknownType and converts to an empty text; lists
    // join with bare commas; any other type comes back as its type name in angle brackets, which
    // typedValuesStayTexts expects as <QByteArray> and <int>.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        return value.toStringList().join(QLatin1Char(','));
    default:
        return QStringLiteral("<%1>").arg(QString::fromLatin1(value.typeName()));
    }
}

// Every key QSettings sees in the text (all sections), with its value.
QMap<QString, QVariant> qtAll(const QByteArray& text)
{
    // Its own folder and counter, separate from qtValue's, so the two never write the same path.
    static QTemporaryDir dir;
    static int count = 0;
    const QString path = dir.path() + QStringLiteral("/%1.conf").arg(++count);
    QFile file(path);
    // If the file cannot be opened nothing is written, and QSettings then finds no keys to return.
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    file.close();
    QSettings settings(path, QSettings::IniFormat);
    QMap<QString, QVariant> all;
    // allKeys spans every section, giving a key outside the general section with its section as a
    // path prefix, so a change anywhere in the file shows in the map.
    for (const QString& key : settings.allKeys())
        all.insert(key, settings.value(key));
    return all;
}

QString shown(const std::optional<QString>& value)
{
    // The same <absent> marker that readsAsQSettings passes as ReadText's default, so a key
    // missing on both sides compares equal.
    return value ? *value : QStringLiteral("<absent>");
}

} // namespace

class TestSettingsCompat : public QObject {
    Q_OBJECT
private slots:
    void readsAsQSettings_data();
    void readsAsQSettings();
    void qsettingsReadsWhatIsWritten_data();
    void qsettingsReadsWhatIsWritten();
    void typedValuesStayTexts();
};

void TestSettingsCompat::readsAsQSettings_data()
{
    // No expected column: whatever QSettings reads from each file, including values swallowed by
    // an open quote or hidden by odd escapes, is what the store must read too.
    QTest::addColumn<QByteArray>("file");
    const struct {
        const char* name;
        QByteArray file;
    } rows[] = {
        {"byte-order mark", "\xef\xbb\xbf[Nastaveni]\nJazyk=1\nMLeft=2\n"},
        {"CR line ends", "[Nastaveni]\rJazyk=1\rMLeft=2\r"},
        {"CR LF line ends", "[Nastaveni]\r\nJazyk=1\r\nMLeft=2\r\n"},
        {"quoted value over lines", "[Nastaveni]\nJazyk=\"a\nb\" c\nMLeft=2\n"},
        {"open quote swallows the rest", "[Nastaveni]\nJazyk=\"a\nMLeft=2\n"},
        {"open quote in another section hides ours", "[Other]\nx=\"a\n[Nastaveni]\nJazyk=1\nMLeft=\"2\n"},
        {"continuations", "[Nastaveni]\nJazyk=a\\\nMLeft=9\nMLeft=b\\\r\nc \\\n\n"},
        {"percent-escaped section name", "[Nast%61veni]\nJazyk=1\n[%4E%U0061staveni]\nMLeft=2\n"},
        {"escaped key names", "[Nastaveni]\n%4Aazyk=1\n%U004DLeft=2\n%ZJazyk=3\n"},
        {"octal, hex and unknown escapes", "[Nastaveni]\nJazyk=\\101\\1018\\q\\?\\x41g\\x4a1\\x\nMLeft=\\x\n"},
        {"Unicode blanks kept at the ends", "[Nastaveni]\nJazyk=\u00a01\u00a0\nMLeft=\u2003 2 \u3000\n"},
        {"tabs and spaces dropped at the ends", "[Nastaveni]\nJazyk=\t 1 \t\nMLeft=\" 2 \" \n"},
        {"escaped blanks kept", "[Nastaveni]\nJazyk=1\\t\nMLeft=2 \\\n"},
        {"text after a closing quote", "[Nastaveni]\nJazyk=\"1\" 2\nMLeft=a\"b\"c\n"},
        {"list items", "[Nastaveni]\nJazyk=@@a, @@b ,\"c, d\"\nMLeft= 1 , 2,,\n"},
        {"@@, @String and @Invalid", "[Nastaveni]\nJazyk=@String(x, y)\nMLeft=@Invalid()\nMTop=@@x\nZobrM=@\n"},
        {"comments", "[Nastaveni] ; c\n; Jazyk=2\nJazyk=1 ; c\n#MLeft=2\nMLeft=\"3;\" ;4\n"},
        {"header without a bracket", "[Nastaveni\nJazyk=1\n"},
        {"blanks around the header and keys", "  [ Nastaveni ]  \n\t Jazyk \t=1\n"},
        {"other spellings are other sections",
         "[nastaveni]\nJazyk=1\n[General]\nNastaveni/Jazyk=2\nNastaveni\\MLeft=3\n"},
        {"the last of a key named twice", "[Nastaveni]\nJazyk=1\n[Other]\nx=1\n[Nastaveni]\nJazyk=2\n"},
        {"an equals sign in quotes is no key", "[Nastaveni]\n\"Jazyk=1\"\nJ\"a\"zyk=2\nMLeft==3\n"},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.file;
}

void TestSettingsCompat::readsAsQSettings()
{
    QFETCH(QByteArray, file);
    TempSettings temp;
    temp.writeFile(file);
    const auto store = temp.open();
    // MTop and ZobrM appear only in the @@ row, so in every other row they check that the store,
    // like QSettings, finds no key where none was written.
    for (const char* name : {"Jazyk", "MLeft", "MTop", "ZobrM"}) {
        const QString key = QString::fromLatin1(name);
        const QString absent = QStringLiteral("<absent>");
        // Putting the key in front of both sides makes a failed comparison show which of the four
        // keys differs.
        QCOMPARE(key + QLatin1Char('=') + ReadText(*store, key, absent),
                 key + QLatin1Char('=') + shown(qtValue(file, key)));
    }
}

void TestSettingsCompat::qsettingsReadsWhatIsWritten_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("value"); // written to Jazyk
    // A one-character text holding U+0000, used to put a NUL inside a value.
    const QString nul(QChar(0));
    // The first rows test the writer's escaping of awkward values; the rest start from files that
    // end oddly or hold unusual spellings, and the write must still land under [Nastaveni] while
    // every other key QSettings saw stays the same.
    const struct {
        const char* name;
        QByteArray before;
        QString value;
    } rows[] = {
        {"a control character before a hex digit", "", QStringLiteral("\u0001a\u001fF9") + nul + QStringLiteral("1")},
        {"line ends, tabs and the other escapes", "", QStringLiteral("\t\n\r\a\b\f\v\x7f x")},
        {"blanks at the ends", "", QStringLiteral(" 1 ")},
        {"Unicode blanks at the ends", "", QStringLiteral("\u00a01\u3000")},
        {"quotes, backslashes and separators", "", QStringLiteral(R"(a"b\c,d;e=f)")},
        {"texts beginning with @", "", QStringLiteral("@Variant(x)")},
        {"@String", "", QStringLiteral("@String(x)")},
        {"@@", "", QStringLiteral("@@")},
        {"beyond the Basic Plane", "", QStringLiteral("\U0001F600 \u010D")},
        {"after an open quote at the end", "[Nastaveni]\nMLeft=\"a", QStringLiteral("1")},
        {"after an open quote in another section", "[Other]\nx=\"a\n", QStringLiteral("1")},
        {"after a backslash at the end", "[Nastaveni]\nMLeft=a\\", QStringLiteral("1")},
        {"after a backslash and a CR LF at the end", "[Other]\r\nx=a\\\r\n", QStringLiteral("1")},
        {"after a backslash and a CR at the end", "[Nastaveni]\rMLeft=a\\\r", QStringLiteral("1")},
        {"after a backslash and a CR at the end in quotes", "[Nastaveni]\rMLeft=\"a\\\r", QStringLiteral("1")},
        {"after a comment at the end", "[Nastaveni]\nMLeft=2 ;c", QStringLiteral("1")},
        {"CR line ends", "[Nastaveni]\rMLeft=2\r[Other]\rx=1\r", QStringLiteral("1")},
        {"byte-order mark", "\xef\xbb\xbf[Nastaveni]\nMLeft=2\n", QStringLiteral("1")},
        {"replacing a value over lines", "[Nastaveni]\nJazyk=\"a\nb\"\nMLeft=2\n", QStringLiteral("1")},
        {"replacing a continued value", "[Nastaveni]\nJazyk=a\\\nb ; c\nMLeft=2\n", QStringLiteral("1")},
        {"replacing a value that swallowed the rest", "[Nastaveni]\nJazyk=\"a\nMLeft=2\n", QStringLiteral("1")},
        {"into a percent-escaped section", "[Nast%61veni]\nMLeft=2\n[Other]\nx=1\n", QStringLiteral("1")},
        {"over an escaped key name", "[Nastaveni]\n%4Aazyk=0\nMLeft=2\n", QStringLiteral("1")},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.before << row.value;
}

void TestSettingsCompat::qsettingsReadsWhatIsWritten()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, value);
    TempSettings temp;
    // Rows with an empty before start without a file, so the store makes one.
    if (!before.isEmpty())
        temp.writeFile(before);
    const auto store = temp.open();
    WriteText(*store, QStringLiteral("Jazyk"), value);
    const QByteArray after = temp.fileContent();
    // QSettings must read exactly the text that was written, and so must the store itself.
    QCOMPARE(shown(qtValue(after, QStringLiteral("Jazyk"))), value);
    QCOMPARE(ReadText(*store, QStringLiteral("Jazyk"), QString()), value);
    // Every other key reads as before.
    auto was = qtAll(before);
    auto now = qtAll(after);
    // Jazyk is taken out of both maps, so any other difference, in any section, fails the
    // comparison.
    was.remove(QStringLiteral("Nastaveni/Jazyk"));
    now.remove(QStringLiteral("Nastaveni/Jazyk"));
    QCOMPARE(now, was);
}

// QSettings makes objects of these; the store keeps the text, which the program reads as a
// text and writes back unchanged.
void TestSettingsCompat::typedValuesStayTexts()
{
    // The MLeft value is a run of backslash escapes inside @Variant(...); the test checks only its
    // start and the type QSettings makes of it.
    const QByteArray file = "[Nastaveni]\nJazyk=@ByteArray(1)\nMLeft=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n";
    TempSettings temp;
    temp.writeFile(file);
    const auto store = temp.open();
    // The store returns the text exactly as stored, while QSettings turns it into a byte array.
    QCOMPARE(ReadText(*store, QStringLiteral("Jazyk"), QString()), QStringLiteral("@ByteArray(1)"));
    QCOMPARE(qtValue(file, QStringLiteral("Jazyk")), QStringLiteral("<QByteArray>"));
    // For MLeft only the prefix is compared; the store keeps the text while QSettings reads an int
    // from it.
    QVERIFY(ReadText(*store, QStringLiteral("MLeft"), QString()).startsWith(QStringLiteral("@Variant(")));
    QCOMPARE(qtValue(file, QStringLiteral("MLeft")), QStringLiteral("<int>"));
}

QTEST_GUILESS_MAIN(TestSettingsCompat)
#include "test_settings_compat.moc"
