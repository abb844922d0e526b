/*
 * Checks that the settings store reads and writes single keys of the [Nastaveni] section as plain
 * text, keeps every other byte of the file, and survives saves that fail, are killed or meet a
 * leftover lock. Each test builds a TempSettings file, opens a store on it and drives it through
 * ReadText, WriteText and the Nastaveni readers. It then compares the bytes on disk and the names
 * of save copies left beside the file. To make a save fail at a chosen point, some rows use a
 * tmpfs mount, which needs root and is skipped without it, a file size limit, or a seccomp filter
 * in a forked child.
 */
#include "core/settings.h"
#include "support.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <csignal>
#include <cstddef>
#include <limits>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Qt Test runs each private slot as a test, and a slot with a _data partner runs once for each row
// that partner adds, reading the row back with QFETCH.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void storeRoundTrip();
    void unusableFileGivesDefaultsAndIsLeftAlone_data();
    void unusableFileGivesDefaultsAndIsLeftAlone();
    void readSeesAnotherWritersChange();
    void writeChangesOnlyTheKeyWritten_data();
    void writeChangesOnlyTheKeyWritten();
    void valuesAreTexts_data();
    void valuesAreTexts();
    void leftoverLockDoesNotStopASave_data();
    void leftoverLockDoesNotStopASave();
    void failedSaveKeepsTheFile_data();
    void failedSaveKeepsTheFile();
    void killedSaveLeavesNoCopy();
};

namespace {

// The copies QSaveFile makes beside the settings file.
QStringList saveCopies(const QString& path)
{
    const QFileInfo info(path);
    // Matches the settings file's name plus a dot and exactly six more characters, so
    // dnivo.conf.bak (three after the dot) is never listed while dnivo.conf.Xy-z_1 (six) is.
    return info.dir().entryList({info.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::System);
}

// A small tmpfs mounted over a folder for one test (root only), filled to the last byte.
class FullFileSystem {
public:
    // The folder is encoded once to bytes because mount and umount2 take byte paths, and a failed
    // mount, as without root, only leaves mounted_ false.
    explicit FullFileSystem(const QString& folder) : folder_(QFile::encodeName(folder))
    {
        // Mounting over the folder hides what was already in it, so a test must write its settings
        // file after this; 64 KiB keeps filling it quick.
        mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~FullFileSystem()
    {
        // Only a mount this object made is undone, and MNT_DETACH unmounts lazily, so a file still
        // open on the tmpfs does not stop it.
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Writes 512-byte blocks until a write returns zero or fails, which on the 64 KiB tmpfs comes
    // after at most 128 blocks; Unbuffered sends each block straight to the file, so the first
    // refused block ends the loop. A filler that cannot be opened leaves the disk as it was.
    void fill() const
    {
        QFile filler(QFile::decodeName(folder_) + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(512, 'x');
        while (filler.write(block) > 0) {
        }
    }

private:
    QByteArray folder_;
    // Read by the destructor, so a mount that failed is never unmounted.
    bool mounted_ = false;
};

} // namespace

void TestSettings::failedSaveKeepsTheFile_data()
{
    QTest::addColumn<bool>("fullDisk"); // else a file size limit makes the write fail
    QTest::newRow("file size limit") << false;
    QTest::newRow("full file system") << true;
}

void TestSettings::failedSaveKeepsTheFile()
{
    QFETCH(bool, fullDisk);
    TempSettings temp;
    // The mount comes before the settings file is written, so as root the file lives on the tmpfs
    // in both rows; only the full file system row fills it.
    FullFileSystem disk(QFileInfo(temp.path()).path());
    if (fullDisk && !disk.mounted())
        QSKIP("mounting a tmpfs needs root");
    // A comment line and four keys: the whole text must survive the failed save byte for byte, not
    // only the values.
    const QByteArray before = "; kept\n[Nastaveni]\nJazyk=1\nMLeft=3450\nMTop=1185\nZobrM=0\n";
    temp.writeFile(before);
    const auto store = temp.open();
    // This first read loads the file, so the reads after the failed write show whether the store
    // kept its old view.
    QCOMPARE(ReadText(*store, QStringLiteral("Jazyk"), QString()), QStringLiteral("1"));

    // The current limit is saved and put back right after the write, so the rest of the test can
    // write normally again.
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Going past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; while it is
    // ignored, the write fails with an error the store can report instead.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    if (fullDisk) {
        disk.fill();
    } else {
        rlimit small = limit;
        small.rlim_cur = 20; // the new file stops after 20 bytes
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    }
    // The warning must report the failed write, and the negative lookahead refuses a reason that
    // is Unknown error, with or without an opening quote, so the store has to pass on a real error
    // text.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("settings not saved.*kept as it was \\(write failed: (?!\"?Unknown error)")));
    // One write changes an existing key and adds a new one, so neither an edit nor an addition can
    // reach the disk unnoticed.
    WriteText(*store,
              {{QStringLiteral("MLeft"), QStringLiteral("-1185")}, {QStringLiteral("Ukazokno"), QStringLiteral("1")}});
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldSignal);

    // After the failure the file holds the same bytes and no six-character copy is left; MLeft
    // still reads 3450, and Ukazokno, never saved, reads as the default passed.
    QCOMPARE(temp.fileContent(), before);
    QCOMPARE(saveCopies(temp.path()), QStringList());
    QCOMPARE(ReadText(*store, QStringLiteral("MLeft"), QString()), QStringLiteral("3450"));
    QCOMPARE(ReadText(*store, QStringLiteral("Ukazokno"), QStringLiteral("0")), QStringLiteral("0"));
}

void TestSettings::killedSaveLeavesNoCopy()
{
    TempSettings temp;
    temp.set(QStringLiteral("Jazyk"), "1");
    // Files beside it that no save of ours made stay.
    const QString folder = QFileInfo(temp.path()).path();
    // Each QFile here is a temporary that is created, opened and closed on the same line; only the
    // empty file it leaves behind matters.
    QFile(folder + QStringLiteral("/dnivo.conf.bak")).open(QIODevice::WriteOnly);
    QFile(folder + QStringLiteral("/dnivo.conf.Xy-z_1")).open(QIODevice::WriteOnly);
    // A symbolic link to the settings file whose name has the six-character form, so a later save
    // must leave links of that form alone too.
    QFile::link(temp.path(), folder + QStringLiteral("/dnivo.conf.LinkTo"));
    QFile(folder + QStringLiteral("/dnivo.conf.Others")).open(QIODevice::WriteOnly);
    // Giving the file another owner works only as root; otherwise the file is removed and the test
    // goes on with the other neighbours.
    const bool othersOwn =
        ::chown(QFile::encodeName(folder + QStringLiteral("/dnivo.conf.Others")).constData(), 65534, 65534) == 0;
    if (!othersOwn)
        QFile::remove(folder + QStringLiteral("/dnivo.conf.Others"));
    // Every neighbour that already matches the copy pattern: the .Xy-z_1 and .LinkTo names and, as
    // root, .Others. After the killed save exactly one more name must appear.
    const QStringList foreign = saveCopies(temp.path());

    // A save killed at the moment it would rename its finished copy over the file.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // SECCOMP_RET_TRAP raises SIGSYS instead of making the call, and this handler turns that
        // into SIGKILL, so the child dies at the rename with nothing after it run.
        std::signal(SIGSYS, [](int) { ::kill(::getpid(), SIGKILL); });
        // Loads the system call number; each JEQ that matches jumps to the TRAP return: from
        // instruction 1 a jump of 3 lands at 1 + 1 + 3 = 5, from 2 a jump of 2 at 5, and from 3 a
        // jump of 1 at 5. A number that matches none falls through to ALLOW at 4.
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rename, 3, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 2, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        };
        sock_fprog program{sizeof filter / sizeof filter[0], filter};
        // The kernel takes a filter from a process without privileges only after
        // PR_SET_NO_NEW_PRIVS; if either call fails, the child exits with 2 instead of being
        // killed, and the parent's check fails.
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            ::_exit(2);
        // The save's rename is what kills the child, so returning from WriteText means no rename
        // was tried and exit code 3 fails the check. _exit also skips the exit handlers the child
        // inherited from the parent.
        WriteText(*temp.open(), QStringLiteral("MLeft"), QStringLiteral("15"));
        ::_exit(3);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // Only death by SIGKILL counts, meaning the trap fired; exit code 2 or 3 fails with this
    // message.
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the save was not killed before its rename");
    QStringList copies = saveCopies(temp.path());
    // The neighbours the test made are taken out, leaving only copies that a save created.
    for (const QString& name : foreign)
        copies.removeAll(name);
    QCOMPARE(copies.size(), 1); // the killed save's full copy
    // The killed save never replaced the file, which still holds just the line set at the start.
    QCOMPARE(temp.fileContent(), QByteArray("[Nastaveni]\nJazyk=1\n"));

    // A store opened after the kill makes the next save; it must remove the killed save's copy yet
    // leave every neighbour in place, both the pattern-matching ones and the .bak.
    const auto store = temp.open();
    WriteText(*store, QStringLiteral("ZobrM"), QStringLiteral("0"));
    QCOMPARE(saveCopies(temp.path()), foreign);
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/dnivo.conf.bak")));
    QCOMPARE(temp.fileContent(), QByteArray("[Nastaveni]\nJazyk=1\nZobrM=0\n"));
}

void TestSettings::writeChangesOnlyTheKeyWritten_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after"); // after writing MLeft=15
    QTest::addColumn<QString>("jazyk");    // Jazyk as read before and after the write
    QTest::newRow("no file") << QByteArray() << QByteArray("[Nastaveni]\nMLeft=15\n") << "<none>";
    QTest::newRow("the key's line alone") << QByteArray("; mine\n[Nastaveni]\nJazyk=1\nMLeft=3\nZobrM=0\n")
                                          << QByteArray("; mine\n[Nastaveni]\nJazyk=1\nMLeft=15\nZobrM=0\n") << "1";
    // Keys in [General] spelled with a slash or a backslash are not the Jazyk of [Nastaveni], so
    // Jazyk reads 0 from the real section and the [General] lines stay as they are.
    QTest::newRow("a path-spelled key elsewhere is another key")
        << QByteArray("[General]\nNastaveni/Jazyk=1\nNastaveni\\Jazyk=1\n[Nastaveni]\nJazyk=0\n")
        << QByteArray("[General]\nNastaveni/Jazyk=1\nNastaveni\\Jazyk=1\n[Nastaveni]\nJazyk=0\nMLeft=15\n") << "0";
    // The new key goes after the section's last key, before the blank line that comes ahead of the
    // next section.
    QTest::newRow("added to the section, not at the end")
        << QByteArray("[Nastaveni]\nJazyk=1\n\n[Other]\nx=1\n")
        << QByteArray("[Nastaveni]\nJazyk=1\nMLeft=15\n\n[Other]\nx=1\n") << "1";
    // A last line without a newline first gets one, then a blank line and the new section follow.
    QTest::newRow("the section added") << QByteArray("[Other]\nx=1")
                                       << QByteArray("[Other]\nx=1\n\n[Nastaveni]\nMLeft=15\n") << "<none>";
    // With MLeft named twice, reads take the second, so the write changes that line only, keeping
    // its CR LF ending, and the first MLeft line stays.
    QTest::newRow("the key named twice: the last one, as read")
        << QByteArray("[Nastaveni]\nMLeft=1\nMLeft=2\r\nJazyk=1\r\n")
        << QByteArray("[Nastaveni]\nMLeft=1\nMLeft=15\r\nJazyk=1\r\n") << "1";
}

void TestSettings::writeChangesOnlyTheKeyWritten()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, jazyk);
    TempSettings temp;
    // Only the null no-file row skips writing a file.
    if (!before.isNull())
        temp.writeFile(before);
    const auto store = temp.open();
    // Jazyk is read before and after the write, so the write must neither reload nor drop the key
    // it did not touch.
    QCOMPARE(ReadText(*store, QStringLiteral("Jazyk"), QStringLiteral("<none>")), jazyk);
    WriteText(*store, QStringLiteral("MLeft"), QStringLiteral("15"));
    QCOMPARE(temp.fileContent(), after);
    QCOMPARE(ReadText(*store, QStringLiteral("Jazyk"), QStringLiteral("<none>")), jazyk);
    QCOMPARE(ReadText(*store, QStringLiteral("MLeft"), QStringLiteral("<none>")), QStringLiteral("15"));
}

void TestSettings::valuesAreTexts_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("text");
    // The store does not turn @Variant text into an object, so the same characters come back.
    QTest::newRow("a picture is its text, not a picture")
        << QByteArray("@Variant(AAAAfwAAAAZRSW1hZ2U=)") << "@Variant(AAAAfwAAAAZRSW1hZ2U=)";
    // A leading @@ reads as one literal @.
    QTest::newRow("@@ is one @") << QByteArray("@@1") << "@1";
    // Inside quotes a backslash before a quote or another backslash keeps just that character, and
    // the outer quotes are dropped.
    QTest::newRow("quoted with escapes") << QByteArray(R"("a \"b\" \\ c")") << R"(a "b" \ c)";
    // Blanks around each comma-separated item and the ; comment are dropped, and the items join
    // with bare commas into one text, so " 2 , 5 ; comment" reads 2,5.
    QTest::newRow("a list is one text") << QByteArray(" 2 , 5 ; comment") << "2,5";
    QTest::newRow("blanks kept inside quotes") << QByteArray("\" 1\"") << " 1";
}

void TestSettings::valuesAreTexts()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, text);
    TempSettings temp;
    // set puts the raw bytes into the file as the Jazyk value without going through the store's
    // writer.
    temp.set(QStringLiteral("Jazyk"), stored);
    const auto store = temp.open();
    QCOMPARE(ReadText(*store, QStringLiteral("Jazyk"), QString()), text);
    // What is written reads back the same.
    WriteText(*store, QStringLiteral("ZobrM"), text);
    QCOMPARE(ReadText(*store, QStringLiteral("ZobrM"), QString()), text);
}

void TestSettings::leftoverLockDoesNotStopASave_data()
{
    QTest::addColumn<QByteArray>("content");
    // Empty, cut-short and plausible-looking lock contents; none of them may stop the save.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut short") << QByteArray("12");
    QTest::newRow("a live-looking owner") << QByteArray("1\nhost\ndnivo\n");
}

void TestSettings::leftoverLockDoesNotStopASave()
{
    QFETCH(QByteArray, content);
    TempSettings temp;
    temp.set(QStringLiteral("Jazyk"), "1");
    // Left by a save that was killed, and dated ahead so that it would never look old.
    QFile lock(temp.path() + QStringLiteral(".lock"));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(content);
    lock.close();
    // setFileTime needs an open file, and ReadWrite opens it without truncating, so the content
    // written above stays.
    QVERIFY(lock.open(QIODevice::ReadWrite));
    // A year ahead means the lock's age never passes any limit, so the save cannot depend on the
    // lock looking old.
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addYears(1), QFileDevice::FileModificationTime));
    lock.close();
    const auto store = temp.open();
    WriteText(*store, QStringLiteral("MLeft"), QStringLiteral("15"));
    // The save went through despite the lock and added MLeft after Jazyk.
    QCOMPARE(temp.fileContent(), QByteArray("[Nastaveni]\nJazyk=1\nMLeft=15\n"));
}

void TestSettings::storeRoundTrip()
{
    TempSettings temp;
    // The file and then its whole folder are removed, so the store starts with nothing on disk.
    QFile::remove(temp.path());
    QDir(QFileInfo(temp.path()).path()).removeRecursively();
    const auto store = temp.open();
    // With no file, the read returns the default that was passed.
    QCOMPARE(ReadText(*store, QStringLiteral("Interval"), QStringLiteral("5")), QStringLiteral("5"));

    // Writing creates the folder, the file and the section.
    WriteText(*store, QStringLiteral("Interval"), QStringLiteral("2,5"));
    WriteText(*store, QStringLiteral("MLeft"), QStringLiteral("-1185"));
    QCOMPARE(ReadText(*store, QStringLiteral("Interval"), QStringLiteral("5")), QStringLiteral("2,5"));
    QCOMPARE(ReadText(*store, QStringLiteral("MLeft"), QStringLiteral("0")), QStringLiteral("-1185"));
    // Only the section name is checked here; the exact bytes of a fresh file are checked in
    // writeChangesOnlyTheKeyWritten.
    QVERIFY(temp.fileContent().contains("[Nastaveni]"));

    // A text with commas written by hand, unquoted, is still one text.
    temp.set(QStringLiteral("Interval"), "2,5");
    // The file was rewritten behind the store's back, and the next read sees the change.
    QCOMPARE(ReadText(*store, QStringLiteral("Interval"), QStringLiteral("5")), QStringLiteral("2,5"));
}

void TestSettings::unusableFileGivesDefaultsAndIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("folder"); // a folder where the file should be: it cannot be read
    // 4096 bytes made from the low eight bits of i * 7919, a fixed pattern that is the same on
    // every run.
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 7919) & 0xff);
    QTest::newRow("binary garbage") << binary << false;
    // A header with no closing bracket, a line without an equals sign, and control bytes in a key
    // with an empty value.
    QTest::newRow("not a settings file") << QByteArray("[Nastaveni\nJazyk\n\x01\x02=\n") << false;
    // The empty content is unused here: folder puts a directory where the file should be.
    QTest::newRow("unreadable") << QByteArray() << true;
    // Far larger than any file of ours (a damaged disk): judged without being read.
    QTest::newRow("40 GB") << QByteArray("<sparse>") << false;
}

void TestSettings::unusableFileGivesDefaultsAndIsLeftAlone()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, folder);
    TempSettings temp;
    // The marker row makes its file by resizing instead of writing the marker.
    const bool sparse = content == "<sparse>";
    // 40 << 30 is 40 × 1073741824 = 42949672960 bytes; resize only sets the length, so the test
    // writes none of that data itself.
    const qint64 huge = qint64(40) << 30;
    if (folder) {
        QDir().mkpath(temp.path());
    } else if (sparse) {
        QFile file(temp.path());
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(huge));
    } else {
        temp.writeFile(content);
    }
    const auto store = temp.open();

    // Each reader falls back to its default: Jazyk 0, ZobrM 2, an interval of 5000 ms and Ukazhned
    // true.
    QCOMPARE(Nastaveni::ReadJazyk(*store), qint16(0));
    QCOMPARE(ToQString(Nastaveni::ReadZobrM(*store)), QStringLiteral("2"));
    QCOMPARE(Nastaveni::ReadIntervalMs(*store), 5000);
    QVERIFY(Nastaveni::ReadUkazhned(*store));

    // A write begins a fresh file and keeps the unusable one aside, or leaves alone what
    // it cannot move.
    WriteText(*store, QStringLiteral("MLeft"), QStringLiteral("15"));
    // The save can neither move nor replace a directory, so it is still a directory afterwards.
    if (folder) {
        QVERIFY(QFileInfo(temp.path()).isDir());
    } else {
        QCOMPARE(temp.fileContent(), QByteArray("[Nastaveni]\nMLeft=15\n"));
        // The old content, moved aside under the .corrupt name, must be whole: the sparse file
        // keeps its 40 GB length and the others their exact bytes.
        QFile aside(temp.path() + QStringLiteral(".corrupt"));
        if (sparse) {
            QCOMPARE(aside.size(), huge);
        } else {
            QVERIFY(aside.open(QIODevice::ReadOnly));
            QCOMPARE(aside.readAll(), content);
        }
    }
}

void TestSettings::readSeesAnotherWritersChange()
{
    TempSettings temp;
    const auto store = temp.open();
    // Ukazokno is absent and reads 0; set then writes it into the file, and the same store, never
    // reopened, reads 1.
    QCOMPARE(Nastaveni::ReadUkazokno(*store), 0.0);
    temp.set(QStringLiteral("Ukazokno"), "1");
    QCOMPARE(Nastaveni::ReadUkazokno(*store), 1.0);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
