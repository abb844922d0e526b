/*
 * Tests the Linux autostart: the desktop entry made for a program path, the folder it goes into,
 * the registry-style calls that map the Run key onto that folder, and the form registering the
 * program when it loads. Entries are checked by parsing them back as a desktop session would:
 * valueOf undoes the file format's string escapes, and execArguments then expands field codes and
 * splits the quoted command line, so a test can compare the argument list with the path it started
 * from. Tests change XDG_CONFIG_DIRS and, through TempSettings, XDG_CONFIG_HOME.
 */
#include "forms/form1.h"
#include "platform/linux/desktop_entry.h"
#include "platform/registry.h"
#include "support.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// A key's value read back with the string escapes of the file format undone.
QString valueOf(const QByteArray& entry, const QString& key)
{
    // The last line starting with key= wins; a key missing from the entry gives an empty string.
    QString raw;
    for (const QString& line : QString::fromUtf8(entry).split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char('=')))
            raw = line.mid(key.size() + 1);
    QString unescaped;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // A lone backslash at the end is kept as itself; any escape other than s, n, t and r keeps
        // only the escaped character, so a doubled backslash gives one.
        if (raw[i] == QLatin1Char('\\') && i + 1 < raw.size()) {
            const QChar next = raw[++i];
            unescaped += next == QLatin1Char('s')   ? QChar(' ')
                         : next == QLatin1Char('n') ? QChar('\n')
                         : next == QLatin1Char('t') ? QChar('\t')
                         : next == QLatin1Char('r') ? QChar('\r')
                                                    : next;
        } else {
            unescaped += raw[i];
        }
    }
    return unescaped;
}

// Exec read back as a desktop session reads it: the string escapes of the file format,
// then the field codes (%% is %), then the quoting of the command line.
QStringList execArguments(const QByteArray& entry)
{
    const QString unescaped = valueOf(entry, QStringLiteral("Exec"));
    QString expanded;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        if (unescaped[i] == QLatin1Char('%')) {
            if (i + 1 < unescaped.size() && unescaped[i + 1] == QLatin1Char('%'))
                expanded += QLatin1Char('%');
            // Skipping the character after % drops both halves of a field code, and for %% the
            // branch above has already added one %. Example: "a%fb%%c" becomes "ab%c"; a lone % at
            // the end is dropped.
            ++i; // any other field code expands to nothing here
        } else {
            expanded += unescaped[i];
        }
    }
    QStringList args;
    QString arg;
    bool inArg = false;
    for (qsizetype i = 0; i < expanded.size(); ++i) {
        const QChar c = expanded[i];
        // A quoted run is added to the current argument rather than starting a new one, so text
        // touching the quotes joins it; inside, a backslash escapes only a double quote,
        // backquote, dollar or backslash and stays otherwise. An empty pair of quotes still yields
        // an empty argument, because inArg is set.
        if (c == QLatin1Char('"')) {
            inArg = true;
            for (++i; i < expanded.size() && expanded[i] != QLatin1Char('"'); ++i) {
                if (expanded[i] == QLatin1Char('\\') && i + 1 < expanded.size() &&
                    QStringLiteral("\"`$\\").contains(expanded[i + 1]))
                    ++i;
                arg += expanded[i];
            }
        } else if (c == QLatin1Char(' ')) {
            if (inArg)
                args += arg;
            arg.clear();
            inArg = false;
        } else {
            arg += c;
            inArg = true;
        }
    }
    if (inArg)
        args += arg;
    return args;
}

} // namespace

class TestAutostart : public QObject {
    Q_OBJECT
private slots:
    void programPath_data();
    void programPath();
    void desktopEntryNamesExactlyThePath_data();
    void desktopEntryNamesExactlyThePath();
    void unsafePathsAreRefused_data();
    void unsafePathsAreRefused();
    void autostartFolderIsTheFirstAbsoluteEntry_data();
    void autostartFolderIsTheFirstAbsoluteEntry();
    void runKeyIsTheAutostartFolder();
    void startRegistersTheProgram();
    void packagedEntryIsWhatTheProgramWrites();
};

void TestAutostart::packagedEntryIsWhatTheProgramWrites()
{
    // The package installs this file as /etc/xdg/autostart/DNIVO.desktop, a conffile: a
    // program run as root rewrites it with the very same bytes.
    QFile packaged(QStringLiteral(DNIVO_SOURCE_DIR "/packaging/DNIVO.desktop"));
    QVERIFY(packaged.open(QIODevice::ReadOnly));
    // An entry that cannot be made compares as an empty array and so fails against the packaged
    // file.
    QCOMPARE(DesktopEntryFor(QStringLiteral("/usr/bin/dnivo")).value_or(QByteArray()), packaged.readAll());
}

void TestAutostart::autostartFolderIsTheFirstAbsoluteEntry_data()
{
    // XDG_CONFIG_DIRS is a colon-separated list: empty and relative entries are passed over and
    // the first absolute one gets /autostart appended, as "xdg:/b" gives /b/autostart. With no
    // absolute entry, or the variable unset, the folder is /etc/xdg/autostart.
    QTest::addColumn<QByteArray>("dirs");
    QTest::addColumn<QString>("folder");
    QTest::newRow("first") << QByteArray("/a:/b") << "/a/autostart";
    QTest::newRow("relative first") << QByteArray("xdg:/b") << "/b/autostart";
    QTest::newRow("empty entries") << QByteArray("::./c:/d") << "/d/autostart";
    QTest::newRow("only relative") << QByteArray("xdg") << "/etc/xdg/autostart";
    QTest::newRow("unset") << QByteArray() << "/etc/xdg/autostart";
}

void TestAutostart::autostartFolderIsTheFirstAbsoluteEntry()
{
    QFETCH(QByteArray, dirs);
    QFETCH(QString, folder);
    // Saved here and put back after the comparison so the next row starts from the same
    // environment.
    const QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
    // The "unset" row is told apart by a null array: QByteArray() is null, while every other row's
    // value is not.
    if (dirs.isNull())
        qunsetenv("XDG_CONFIG_DIRS");
    else
        qputenv("XDG_CONFIG_DIRS", dirs);
    QCOMPARE(AutostartFolder(), folder);
    qputenv("XDG_CONFIG_DIRS", saved);
}

void TestAutostart::programPath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    // The folder and file name are joined with one slash whether or not the folder ends in one;
    // with no folder known the path is empty, and StartupCommand hands the path back unchanged.
    QTest::newRow("a folder") << "/opt/dnivo"
                              << "/opt/dnivo/dnivo";
    QTest::newRow("the root") << "/"
                              << "/dnivo";
    QTest::newRow("a folder ending in /") << "/opt/a b/"
                                          << "/opt/a b/dnivo";
    QTest::newRow("no folder known") << ""
                                     << "";
}

void TestAutostart::programPath()
{
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QCOMPARE(ToQString(api::ProgramPath(ToU16String(folder), u"dnivo")), path);
    QCOMPARE(ToQString(api::StartupCommand(ToU16String(path))), path); // no quotes: the desktop entry quotes it
}

void TestAutostart::desktopEntryNamesExactlyThePath_data()
{
    // Each path holds characters the Exec line must escape or quote; a row passes only when
    // parsing the entry back yields the path as its single argument.
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "/usr/bin/dnivo";
    QTest::newRow("blank") << "/opt/my apps/dnivo";
    QTest::newRow("double quote") << "/opt/say \"hi\"/dnivo";
    QTest::newRow("single quote") << "/opt/it's/dnivo";
    QTest::newRow("dollar") << "/opt/$HOME/dnivo";
    QTest::newRow("backquote") << "/opt/`id`/dnivo";
    QTest::newRow("shell words") << "/opt/a;b&c|d>e<f*?~#=/dnivo";
    QTest::newRow("non-ASCII") << "/opt/Kalendář/dnivo";
}

void TestAutostart::desktopEntryNamesExactlyThePath()
{
    QFETCH(QString, path);
    const auto entry = DesktopEntryFor(path);
    QVERIFY(entry);
    // Keys are matched with a newline on each side so that only whole lines count.
    QVERIFY(entry->startsWith("[Desktop Entry]\n"));
    QVERIFY(entry->contains("\nType=Application\n"));
    QVERIFY(entry->contains("\nName=Dnivo\n"));
    QCOMPARE(execArguments(*entry), QStringList{path});
    // TryExec is a plain string value, so only the string escapes are undone, not the command-line
    // quoting.
    QCOMPARE(valueOf(*entry, QStringLiteral("TryExec")), path);
    // Started once the panel and its tray are up.
    for (const char* key :
         {"\nX-GNOME-Autostart-Delay=3\n", "\nX-KDE-autostart-after=panel\n", "\nX-LXQt-Need-Tray=true\n"})
        QVERIFY2(entry->contains(key), key);

    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // The structural checks above have already run; only the outside validation is skipped.
    if (validate.isEmpty())
        QSKIP("desktop-file-validate is not installed");
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("DNIVO.desktop")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(*entry);
    file.close();
    QProcess process;
    process.start(validate, {file.fileName()});
    QVERIFY(process.waitForFinished());
    const QByteArray said = process.readAll();
    // Exit code 0 alone is not enough: any "error" in the output read from the validator also
    // fails the row.
    QVERIFY2(process.exitCode() == 0 && !said.contains("error"), said.constData());
}

void TestAutostart::unsafePathsAreRefused_data()
{
    // Paths for which DesktopEntryFor must give no entry at all: control characters that would
    // break or garble the line, relative and empty paths, and the two cases named below.
    QTest::addColumn<QString>("path");
    QTest::newRow("newline") << "/opt/a\nb/dnivo";
    QTest::newRow("tab") << "/opt/a\tb/dnivo";
    QTest::newRow("escape character") << "/opt/a\x1b[0m/dnivo";
    QTest::newRow("relative") << "dnivo";
    QTest::newRow("empty") << "";
    // Valid in an entry, but GLib does not start a path with "%", nor systemd's autostart
    // generator one with a backslash.
    QTest::newRow("percent") << "/opt/100%/%f%%u/dnivo";
    // In the source literal each doubled backslash is one, so this path holds a single backslash
    // and then two in a row.
    QTest::newRow("backslash") << "/opt/a\\b\\\\c/dnivo";
}

void TestAutostart::unsafePathsAreRefused()
{
    QFETCH(QString, path);
    QVERIFY(!DesktopEntryFor(path));
}

void TestAutostart::runKeyIsTheAutostartFolder()
{
    QTemporaryDir xdg;
    qputenv("XDG_CONFIG_DIRS", (xdg.path() + QStringLiteral(":/etc/xdg")).toLocal8Bit());
    using namespace api;
    // Only this Run key under HKEY_LOCAL_MACHINE is mapped, onto the autostart folder of the first
    // XDG_CONFIG_DIRS entry; other keys are not found.
    const char16_t* run = u"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    // Non-zero at first so the check below proves that a failed open sets the handle to 0.
    HKEY key = 1;
    // An XDG folder that is not there is not made; its autostart folder is, as the Run key
    // always exists.
    qputenv("XDG_CONFIG_DIRS", xdg.filePath(QStringLiteral("absent")).toLocal8Bit());
    QCOMPARE(RegOpenKeyEx(HKEY_LOCAL_MACHINE, run, 0, 0x3F, &key), ERROR_FILE_NOT_FOUND);
    QCOMPARE(key, HKEY(0));
    QVERIFY(!QFileInfo::exists(xdg.filePath(QStringLiteral("absent"))));
    qputenv("XDG_CONFIG_DIRS", (xdg.path() + QStringLiteral(":/etc/xdg")).toLocal8Bit());
    // Opening any other key fails and must not make the autostart folder as a side effect.
    QCOMPARE(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\Other", 0, 0x3F, &key), ERROR_FILE_NOT_FOUND);
    QVERIFY(!QFileInfo::exists(xdg.filePath(QStringLiteral("autostart"))));
    // Opening Run makes the autostart folder inside the XDG folder that does exist.
    QCOMPARE(RegOpenKeyEx(HKEY_LOCAL_MACHINE, run, 0, 0x3F, &key), ERROR_SUCCESS);
    QVERIFY(key != 0);
    QVERIFY(QFileInfo(xdg.filePath(QStringLiteral("autostart"))).isDir());

    // Text values are UTF-16 with their NUL.
    const std::u16string first(u"/opt/one/dnivo\0", 15), second(u"/opt/two/dnivo\0", 15);
    const auto* firstBytes = reinterpret_cast<const std::uint8_t*>(first.data());
    const auto firstSize = DWORD(first.size() * 2);
    QCOMPARE(RegSetValueEx(key, u"DNIVO", 0, REG_SZ, firstBytes, firstSize), ERROR_SUCCESS);
    // Writing the value again replaces the entry: the file then names only the second path, and
    // the folder holds no other file.
    QCOMPARE(RegSetValueEx(key, u"DNIVO", 0, REG_SZ, reinterpret_cast<const std::uint8_t*>(second.data()),
                           DWORD(second.size() * 2)),
             ERROR_SUCCESS);
    QFile entry(xdg.filePath(QStringLiteral("autostart/DNIVO.desktop")));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QCOMPARE(execArguments(entry.readAll()), QStringList{"/opt/two/dnivo"});
    QCOMPARE(QDir(xdg.filePath(QStringLiteral("autostart"))).entryList(QDir::Files), QStringList{"DNIVO.desktop"});

    // Only text, only plain value names, only open keys.
    const quint32 ten = 10;
    // A DWORD value, a value name holding a path, and a path with a newline are each refused; 18
    // bytes is the 9 units of the unsafe string with its NUL.
    QCOMPARE(RegSetValueEx(key, u"DNIVO", 0, REG_DWORD, reinterpret_cast<const std::uint8_t*>(&ten), 4),
             ERROR_INVALID_PARAMETER);
    QCOMPARE(RegSetValueEx(key, u"../DNIVO", 0, REG_SZ, firstBytes, firstSize), ERROR_INVALID_PARAMETER);
    const std::u16string unsafe(u"/opt/a\nb\0", 9);
    QCOMPARE(RegSetValueEx(key, u"DNIVO", 0, REG_SZ, reinterpret_cast<const std::uint8_t*>(unsafe.data()), 18),
             ERROR_INVALID_PARAMETER);
    // After closing, the old handle is rejected, as are handle 0 and closing 0.
    QCOMPARE(RegCloseKey(key), ERROR_SUCCESS);
    QCOMPARE(RegSetValueEx(key, u"DNIVO", 0, REG_SZ, firstBytes, firstSize), ERROR_INVALID_HANDLE);
    QCOMPARE(RegSetValueEx(0, u"DNIVO", 0, REG_SZ, firstBytes, firstSize), ERROR_INVALID_HANDLE);
    QCOMPARE(RegCloseKey(0), ERROR_INVALID_HANDLE);
    // Reopened to read the file afresh: none of the refused calls may have changed the entry.
    entry.close();
    entry.open(QIODevice::ReadOnly);
    QCOMPARE(execArguments(entry.readAll()), QStringList{"/opt/two/dnivo"});
}

void TestAutostart::startRegistersTheProgram()
{
    QTemporaryDir xdg;
    // Only the temporary folder is listed and its autostart folder already exists, so loading the
    // form writes the entry there and nowhere else.
    qputenv("XDG_CONFIG_DIRS", xdg.path().toLocal8Bit());
    QVERIFY(QDir(xdg.path()).mkdir(QStringLiteral("autostart")));
    TempSettings temp;
    FixedClock clock;
    const auto store = temp.open();
    Form1 form(ui::SystemToolkit(), *store, clock);
    form.Form_Load();
    QFile entry(xdg.filePath(QStringLiteral("autostart/DNIVO.desktop")));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    // The entry must start this very test binary, the file the running process was started from.
    QCOMPARE(execArguments(entry.readAll()), QStringList{QCoreApplication::applicationFilePath()});
}

QTEST_MAIN(TestAutostart)
#include "test_autostart.moc"
