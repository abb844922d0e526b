/*
 * Drives the clock window Form1 through its tray icon. A Fixture writes a settings file, opens a
 * store on it, builds the form with a fixed clock and loads it; tests then send tray messages as
 * mouse moves, pop up the menu, or call timer handlers directly. Whether a tray message shows the
 * window depends on Ukazokno, which is read again at every message, and menus are handled from a
 * zero-delay timer that runs while the menu is open. Other tests check the icon record the form
 * fills, the daily icon switch on Timer3, the hide delay after pointer moves and the drawn day
 * icons.
 */
#include "forms/form1.h"
#include "forms.h"
#include "support.h"
#include "forms/tray_menu.h"
#include "core/tray_record.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

using namespace api;

namespace {

// temp, clock and store are declared before form, so they are destroyed after it; this matters
// because the form is given the store and the clock.
struct Fixture {
    explicit Fixture(const QByteArray& ukazokno = {},
                     const QDateTime& now = QDateTime(QDate(2026, 12, 13), QTime(14, 30, 15)))
        : clock(now)
    {
        // Ukazhned=0 and Interval=0 are always written, and Ukazokno only for a non-null value, so
        // a default QByteArray tests the absent key.
        QByteArray ini = "[Nastaveni]\nUkazhned=0\nInterval=0\n";
        if (!ukazokno.isNull())
            ini += "Ukazokno=" + ukazokno + '\n';
        temp.writeFile(ini);
        store = temp.open();
        form = std::make_unique<Form1>(ui::SystemToolkit(), *store, clock);
        // EndProcess is replaced by a counter, so choosing the end entry records a call instead of
        // ending the test program.
        form->EndProcess = [this] { ++ended; };
        form->Form_Load();
    }

    // What the tray host hands over: a mouse move with the mouse message as x, in pixels.
    void trayMessage(int message)
    {
        // The same x goes in as local and scene position, and sendEvent delivers at once, so the
        // window's state can be checked on the next line.
        QMouseEvent event(QEvent::MouseMove, QPointF(message, 0), QPointF(message, 0), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(Win(*form), &event);
    }

    TempSettings temp;
    FixedClock clock;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<Form1> form;
    int ended = 0;
};

// Runs f on the pop-up menu once it is open, then closes it (or lets f choose an item).
void onMenu(std::function<void(QMenu*)> f)
{
    // A zero timer fires at the next pass of an event loop; the call that opens the menu must run
    // one while the menu is up, and the active popup widget is then that menu.
    QTimer::singleShot(0, [f = std::move(f)] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        f(menu);
        // A menu that f already closed by choosing an entry is left alone; otherwise closing it
        // lets the call that opened it return.
        if (menu->isVisible())
            menu->close();
    });
}

QStringList visibleEntries(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* a : menu->actions())
        if (a->isVisible())
            entries += a->isSeparator() ? QStringLiteral("-") : a->text();
    return entries;
}

} // namespace

class TestTray : public QObject {
    Q_OBJECT
private slots:
    void trayRecord();
    void triggers_data();
    void triggers();
    void messageIsRoundedHalfToEven_data();
    void messageIsRoundedHalfToEven();
    void triggerIsReadAtEveryEvent();
    void trayMenu();
    void menuShowAndEnd();
    void marginMovesRestartTheDelay();
    void dayCheck_data();
    void dayCheck();
    void dayIcons();
};

void TestTray::trayRecord()
{
    Fixture f;
    const NOTIFYICONDATA& r = f.form->nid;
    // hIcon must be the icon at index 12: the fixture's default clock is on day 13, and icons are
    // indexed by day minus one, as dayCheck shows.
    QCOMPARE(r.cbSize, 88u);
    QCOMPARE(r.hWnd, HandleOf(Win(*f.form)));
    QCOMPARE(r.uID, 1u);
    QCOMPARE(r.uFlags, 7u);
    QCOMPARE(r.uCallbackMessage, 512u);
    QCOMPARE(r.hIcon, f.form->nr[12]);
    // szTip is read as 64 UTF-16 units: 5 for Dnivo, one NUL, then 58 spaces, and 5 + 1 + 58 = 64.
    QCOMPARE(QString::fromUtf16(r.szTip, 64), QStringLiteral("Dnivo") + QChar(0) + QString(58, QLatin1Char(' ')));
}

void TestTray::triggers_data()
{
    QTest::addColumn<QByteArray>("ukazokno");
    QTest::addColumn<int>("message");
    QTest::addColumn<bool>("shown");
    // A null QByteArray makes the fixture leave Ukazokno out of the file.
    const QByteArray absent; // null: no key
    struct Row {
        const char* name;
        QByteArray ukazokno;
        int message;
        bool shown;
    };
    // When Ukazokno is 0, absent or not a number, moves and left-button messages show the window;
    // when it is 1 only message 514 does; when it is 7 none does.
    const Row rows[] = {
        {"hover, absent key", absent, 512, true},
        {"hover, move", "0", 512, true},
        {"hover, left down", "0", 513, true},
        {"hover, left up", "0", 514, true},
        {"click, move", "1", 512, false},
        {"click, left down", "1", 513, false},
        {"click, left up", "1", 514, true},
        {"click, double click", "1", 515, false},
        {"click, right up", "1", 517, false},
        {"click, middle up", "1", 520, false},
        {"neither, move", "7", 512, false},
        {"neither, left up", "7", 514, false},
        {"not a number is hover", "abc", 512, true},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.ukazokno << row.message << row.shown;
}

void TestTray::triggers()
{
    QFETCH(QByteArray, ukazokno);
    QFETCH(int, message);
    QFETCH(bool, shown);
    Fixture f(ukazokno);
    QVERIFY(!Win(*f.form)->isVisible());
    // The right-button-up message opens the tray menu, so a handler closes it to let trayMessage
    // return.
    if (message == WM_RBUTTONUP)
        onMenu([](QMenu*) {});
    f.trayMessage(message);
    QCOMPARE(Win(*f.form)->isVisible(), shown);
    // Timer1 is checked to run exactly when the window is shown.
    QCOMPARE(f.form->Timer1->enabled(), shown);
}

void TestTray::messageIsRoundedHalfToEven_data()
{
    QTest::addColumn<float>("xTwips");
    QTest::addColumn<bool>("shown"); // under the click trigger: only 514 shows
    // x is in twips, 15 to a pixel here: 7702.5 / 15 = 513.5 rounds half to even to 514, 7717.5 /
    // 15 = 514.5 also rounds to 514, and 7719 / 15 = 514.6 gives 515.
    QTest::newRow("514 exactly") << 7710.0f << true;
    QTest::newRow("513.5 rounds up to 514") << 7702.5f << true;
    QTest::newRow("514.5 rounds down to 514") << 7717.5f << true;
    QTest::newRow("514.6 is 515") << 7719.0f << false;
    QTest::newRow("513.4 is 513") << 7701.0f << false;
}

void TestTray::messageIsRoundedHalfToEven()
{
    QFETCH(float, xTwips);
    QFETCH(bool, shown);
    Fixture f("1");
    // Calls the handler directly with a fractional x, where trayMessage can pass only whole
    // pixels.
    f.form->Form_MouseMove(0, 0, xTwips, 0);
    QCOMPARE(Win(*f.form)->isVisible(), shown);
}

void TestTray::triggerIsReadAtEveryEvent()
{
    Fixture f("1");
    f.trayMessage(WM_MOUSEMOVE);
    QVERIFY(!Win(*f.form)->isVisible());
    // The file is changed under the live store between the two messages, with no reload call, and
    // the second message follows the new value.
    f.temp.writeFile("[Nastaveni]\nUkazokno=0\n");
    f.trayMessage(WM_MOUSEMOVE);
    QVERIFY(Win(*f.form)->isVisible());
}

void TestTray::trayMenu()
{
    // Ukazokno 7 keeps every tray message from showing the window, so only the menu acts.
    Fixture f("7");
    // From the title strip first: the tray's own pop-up shows Show and its separator again.
    onMenu([](QMenu* menu) {
        QCOMPARE(visibleEntries(menu), (QStringList{"&Datum / jméno", "-", "&Nastavení", "&Konec"}));
        QCOMPARE(menu->defaultAction(), nullptr);
    });
    // Opened from the title strip, the menu hides Show and its separator and has no default entry.
    f.form->sysmnu().popupFromStrip();

    QStringList seen;
    QAction* bold = nullptr;
    onMenu([&](QMenu* menu) {
        seen = visibleEntries(menu);
        bold = menu->defaultAction();
    });
    f.trayMessage(WM_RBUTTONUP);
    // The tray's pop-up adds Show and a separator at the top and makes Show its default entry.
    QCOMPARE(seen, (QStringList{"&Ukázat", "-", "&Datum / jméno", "-", "&Nastavení", "&Konec"}));
    QCOMPARE(bold, ActionOf(f.form->sysmnu().mnuShow));
    QVERIFY(!Win(*f.form)->isVisible()); // dismissing the menu does nothing
    QCOMPARE(MenuOf(*f.form)->title(), QStringLiteral("dnivo"));
}

void TestTray::menuShowAndEnd()
{
    Fixture f("7");
    // Choosing Show from the tray menu shows the window and starts Timer1, as a hover message
    // would.
    onMenu([&](QMenu*) { ActionOf(f.form->sysmnu().mnuShow)->trigger(); });
    f.trayMessage(WM_RBUTTONUP);
    QVERIFY(Win(*f.form)->isVisible());
    QVERIFY(f.form->Timer1->enabled());

    onMenu([&](QMenu*) { ActionOf(f.form->sysmnu().mnuEnd)->trigger(); });
    f.trayMessage(WM_RBUTTONUP);
    // Choosing the end entry calls EndProcess exactly once.
    QCOMPARE(f.ended, 1);
}

void TestTray::marginMovesRestartTheDelay()
{
    Fixture f;
    f.temp.writeFile("[Nastaveni]\n");
    // A 300 ms hide delay; the six moves below, 120 ms apart, take 720 ms, so the window can stay
    // up only if each margin move restarts the delay.
    f.form->Timer2->setInterval(300);
    f.form->ShowClockWindow();
    QVERIFY(QTest::qWaitForWindowExposed(Win(*f.form)));
    // The bare margins (above the strip, the gap between strip and frame, the row under the
    // frames), over and over: the window stays up.
    const QPoint margins[] = {{10, 3}, {26, 60}, {100, 154}};
    for (int i = 0; i < 6; ++i) {
        // Adding i % 2 to y puts the second visit to each margin one pixel below the first, e.g.
        // (10,3) at i = 0 and (10,4) at i = 3, so every move changes the position.
        const QPoint at = margins[i % 3] + QPoint(0, i % 2);
        QWidget* under = Win(*f.form)->childAt(at);
        // The move goes to the child under the point, mapped into that child's coordinates as a
        // real pointer would deliver it, or to the window where there is no child.
        QTest::mouseMove(under ? under : Win(*f.form), under ? under->mapFrom(Win(*f.form), at) : at);
        QTest::qWait(120);
    }
    QVERIFY(Win(*f.form)->isVisible());
    // Over a frame the moves are the frame's: the delay runs out.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QTest::mouseMove(WidgetFor<QWidget>(*f.form->Frame2), QPoint(100, 100));
            return !Win(*f.form)->isVisible();
        }(),
        3000);
    // The window's own three-pixel frame is no part of its surface: the same.
    f.form->ShowClockWindow();
    const QPoint frame[] = {{1, 60}, {Win(*f.form)->width() - 2, 100}, {200, 0}, {300, Win(*f.form)->height() - 1}};
    int i = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QTest::mouseMove(Win(*f.form), frame[i++ % 4]);
            return !Win(*f.form)->isVisible();
        }(),
        3000);
}

void TestTray::dayCheck_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("later");
    QTest::addColumn<int>("iconDay");
    // IconDay is the day of the month minus one, so a later time on day 1 gives 0, on day 2 gives
    // 1 and on day 13 gives 12.
    QTest::newRow("31st to 1st") << QDateTime(QDate(2026, 1, 31), QTime(23, 59, 58))
                                 << QDateTime(QDate(2026, 2, 1), QTime(0, 0, 3)) << 0;
    QTest::newRow("end of February") << QDateTime(QDate(2027, 2, 28), QTime(23, 59, 59))
                                     << QDateTime(QDate(2027, 3, 1), QTime(0, 0, 1)) << 0;
    // A clock set back to an earlier day still switches the icon to that day.
    QTest::newRow("clock set back") << QDateTime(QDate(2026, 12, 13), QTime(12, 0))
                                    << QDateTime(QDate(2026, 12, 2), QTime(12, 0)) << 1;
    QTest::newRow("same day") << QDateTime(QDate(2026, 12, 13), QTime(0, 0))
                              << QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59)) << 12;
}

void TestTray::dayCheck()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, later);
    QFETCH(int, iconDay);
    Fixture f({}, start);
    // At load the icon day comes from the start time, and Timer3 is already counting with a 5000
    // ms interval.
    QCOMPARE(f.form->IconDay, qint16(start.date().day() - 1));
    QVERIFY(TimerOf(f.form->Timer3).isCounting());
    QCOMPARE(f.form->Timer3->interval(), 5000);
    f.clock.set(later);
    // The handler is called directly after moving the clock, instead of waiting 5000 ms for the
    // timer.
    f.form->Timer3_Timer();
    QCOMPARE(f.form->IconDay, qint16(iconDay));
    // The tray record's icon follows the new day.
    QCOMPARE(f.form->nid.hIcon, f.form->nr[iconDay]);
}

void TestTray::dayIcons()
{
    Fixture f;
    const QColor silver(192, 192, 192), grey(128, 128, 128), navy(0, 0, 128);
    QSet<QByteArray> distinct;
    // One icon for each day index from 0 to 30.
    for (int i = 0; i < 31; ++i) {
        const QIcon& icon = IconOf(f.form->nr[i]);
        QCOMPARE(icon.availableSizes(),
                 (QList<QSize>{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {44, 44}, {48, 48}, {64, 64}}));
        // Every size has its own design, at exactly that size, also those not drawn at build
        // time (a tray may make the icon 128 px): the digits fill the middle, sharp.
        for (int size : {22, 44, 64, 50, 128}) {
            const QImage drawn = icon.pixmap(size, size).toImage();
            QCOMPARE(drawn.size(), QSize(size, size));
            QRect digitsBox;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) {
                    const QColor c = drawn.pixelColor(x, y);
                    QVERIFY(c == silver || c == grey || c == navy || c == QColor(Qt::white));
                    if (c == navy)
                        digitsBox |= QRect(x, y, 1, 1);
                }
            // The navy digits' bounding box must be taller than half the size, and from index 9
            // on, days 10 to 31, wider than half too: at 128 px, over 64 px each way.
            QVERIFY2(digitsBox.height() * 2 > size, qPrintable(QString::number(size)));
            if (i >= 9)
                QVERIFY2(digitsBox.width() * 2 > size, qPrintable(QString::number(size)));
        }
        const QImage image = icon.pixmap(16, 16).toImage();
        QCOMPARE(image.size(), QSize(16, 16));
        // At 16 px the left and top edge pixels are grey, the right and bottom ones white, and the
        // inside is silver.
        QCOMPARE(image.pixelColor(0, 0), grey);
        QCOMPARE(image.pixelColor(0, 14), grey);
        QCOMPARE(image.pixelColor(1, 15), QColor(Qt::white));
        QCOMPARE(image.pixelColor(15, 15), QColor(Qt::white));
        QCOMPARE(image.pixelColor(15, 1), QColor(Qt::white));
        QCOMPARE(image.pixelColor(1, 1), silver);
        // Only the four colours, every pixel opaque: crisp digits, no blur.
        int digits = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QColor c = image.pixelColor(x, y);
                QVERIFY(c == silver || c == grey || c == navy || c == QColor(Qt::white));
                digits += c == navy;
            }
        QVERIFY(digits > 8);
        // The raw pixel bytes of each 16 px image go into a set, and 31 entries mean no two days
        // share an icon.
        distinct.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    QCOMPARE(distinct.size(), 31);
}

QTEST_MAIN(TestTray)
#include "test_tray.moc"
