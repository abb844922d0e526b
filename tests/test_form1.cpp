/*
 * Checks the clock window's start-up, layout, labels, hiding, repainting, accessibility and focus
 * handling. Each test builds a Fixture: a private settings file holding only the keys it names
 * under the Nastaveni section, a FixedClock set to one moment, and a loaded Form1. Tests then
 * reach the Qt widgets behind the form's controls through WidgetFor and Win, and its timers
 * through TimerOf. Places are checked both in the form's twips and in the window's pixels, 15
 * twips to a pixel. Helpers count paint events, stand in for the tray icon by forwarding its
 * pointer events, and compute where centring puts the window.
 */
#include "core/face.h"
#include "forms/form1.h"
#include "forms/form3.h"
#include "forms.h"
#include "support.h"
#include "forms/tray_menu.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <limits>

namespace {

using Keys = QList<QPair<QString, QByteArray>>;

// A clock window over a private settings file and a hand-set clock.
struct Fixture {
    // Each key's text goes into the file byte for byte, so tests can store quoted, comma-decimal
    // or malformed values.
    explicit Fixture(const Keys& keys = {}, const QDateTime& now = QDateTime(QDate(2026, 12, 13), QTime(14, 30, 15)))
        : clock(now)
    {
        QByteArray ini = "[Nastaveni]\n";
        for (const auto& [key, text] : keys)
            ini += key.toUtf8() + '=' + text + '\n';
        temp.writeFile(ini);
        store = temp.open();
        form = std::make_unique<Form1>(ui::SystemToolkit(), *store, clock);
        form->Form_Load();
    }

    TempSettings temp;
    FixedClock clock;
    std::unique_ptr<SettingsStore> store;
    // Declared last, so the form is destroyed before the store and clock it was given.
    std::unique_ptr<Form1> form;
};

// Counts the paint events of every widget of a window, with the area painted.
class PaintCounter : public QObject {
public:
    // Only the window and the children it has now are watched; widgets made later are not counted.
    explicit PaintCounter(QWidget* window)
    {
        window->installEventFilter(this);
        for (QWidget* w : window->findChildren<QWidget*>())
            w->installEventFilter(this);
    }
    QMap<QObject*, QRegion> painted;

protected:
    // Returning false lets every paint go through; each event's region is added to its widget's
    // total, so an empty map means nothing was painted at all.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted[watched] += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// Stands in for the tray icon: hands its own pointer events to the clock window as tray
// messages while they are handled, as the tray icon does.
class IconStandIn : public QWidget {
public:
    explicit IconStandIn(Form1& form) : form_(form)
    {
        // Tracking makes moves without a button arrive, as when the pointer merely passes over the
        // icon.
        setMouseTracking(true);
        setGeometry(900, 0, 24, 24);
        show();
    }

protected:
    void mouseMoveEvent(QMouseEvent*) override { message(512); }
    // The left button and any other button send different codes, on press and on release alike.
    void mousePressEvent(QMouseEvent* e) override { message(e->button() == Qt::LeftButton ? 513 : 516); }
    void mouseReleaseEvent(QMouseEvent* e) override { message(e->button() == Qt::LeftButton ? 514 : 517); }

private:
    void message(int m)
    {
        // The code rides in the x coordinate of a move event sent straight to the clock window,
        // which handles it before sendEvent returns.
        QMouseEvent event(QEvent::MouseMove, QPointF(m, 0), QPointF(m, 0), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Win(form_), &event);
    }
    Form1& form_;
};

// The centred place, as the window reads it back: in whole pixels (halves to even).
float centredTwips(int screenPixels, double windowTwips)
{
    // Half the screen less half the window, in twips, is rounded to a whole pixel (ties to even
    // under the default rounding mode), then turned back to twips. For a 1920 pixel screen and the
    // 6345 twip window: 14400 - 3172.5 = 11227.5, divided by 15 is 748.5, rounded to 748, giving
    // 11220.
    return float(std::nearbyint((screenPixels * 15 / 2.0 - windowTwips / 2.0) / 15) * 15);
}

} // namespace

class TestForm1 : public QObject {
    Q_OBJECT
private slots:
    void face_data();
    void face();
    void layoutPerMode_data();
    void layoutPerMode();
    void startsCentredWithTimersRunning();
    void storedPlaceIsUsedUnchanged();
    void hiddenAtStartWhenAsked();
    void hidingWays_data();
    void hidingWays();
    void autoHidesByItself();
    void zeroDelayNeverHides();
    void showAgainIsCurrentAtOnce();
    void tickRepaintsOnlyWhatChanged();
    void repaintedFaceMatchesAFreshOne();
    void badSettingsStartNormally_data();
    void badSettingsStartNormally();
    void frameReachesTheEdges();
    void labelTextSitsAtTheTop();
    void accessibleRolesAndNames();
    void onlyTheUsersOwnActTakesTheFocus_data();
    void onlyTheUsersOwnActTakesTheFocus();
    void escapeInTheMenuIsTheMenus();
};

void TestForm1::frameReachesTheEdges()
{
    Fixture f;
    const QImage image = Win(*f.form)->grab().toImage();
    const int w = image.width(), h = image.height();
    // Outermost ring dark below and right, up to the last column and row; then mid grey.
    const QColor dark(64, 64, 64), mid(128, 128, 128);
    // The right column and bottom row must be dark, the ones just inside them mid grey, and the
    // corner dark as well.
    for (const auto& [x, y, colour] :
         {std::tuple{w - 1, h / 2, dark}, std::tuple{w / 2, h - 1, dark}, std::tuple{w - 2, h / 2, mid},
          std::tuple{w / 2, h - 2, mid}, std::tuple{w - 1, h - 1, dark}})
        QCOMPARE(image.pixelColor(x, y), colour);
}

void TestForm1::accessibleRolesAndNames()
{
    Fixture f;
    // Each row pairs a widget with the role and name its accessible interface must report.
    const struct {
        QWidget* widget;
        QAccessible::Role role;
        QString name;
    } rows[] = {{Win(*f.form), QAccessible::Window, QStringLiteral("Dnivo")},
                {WidgetFor<QWidget>(*f.form->Picture1), QAccessible::Graphic, QStringLiteral("Ručičkové hodiny")},
                {WidgetFor<QWidget>(*f.form->Picture2), QAccessible::TitleBar, QStringLiteral("Záhlaví okna")}};
    for (const auto& row : rows) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(row.widget);
        // A missing interface fails here, before its role is read.
        QVERIFY(a);
        QCOMPARE(a->role(), row.role);
        QCOMPARE(a->text(QAccessible::Name), row.name);
    }
    // The strip says what it does: it moves the window and opens the menu.
    const QString does =
        QAccessible::queryAccessibleInterface(WidgetFor<QWidget>(*f.form->Picture2))->text(QAccessible::Description);
    QVERIFY(does.contains(QStringLiteral("přesunete")) && does.contains(QStringLiteral("nabídku")));
}

void TestForm1::onlyTheUsersOwnActTakesTheFocus_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("typing in the lookup dialog") << "typing";
    QTest::newRow("a menu item chosen with the mouse") << "menu";
}

void TestForm1::onlyTheUsersOwnActTakesTheFocus()
{
    QFETCH(QString, before);
    Fixture f(Keys{{"Interval", "0"}});
    Form1& w = *f.form;
    IconStandIn icon(w);
    QVERIFY(QTest::qWaitForWindowExposed(&icon));

    // The lookup dialog is opened, made active and given two letters, so it holds the user's
    // typing when the clock comes up.
    if (before == "typing") {
        w.mnuDateName_Click();
        WidgetFor<QDialog>(*w.form3->window)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(WidgetFor<QDialog>(*w.form3->window)));
        QTest::qWait(20); // the box selects its text once it has the focus
        QTest::keyClicks(WidgetFor<QLineEdit>(*w.form3->Text1), QStringLiteral("ad"));
    } else {
        // The tray menu, opened by a right click on the icon; its Date / name item clicked.
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction* dateName = menu->actions().at(2);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(dateName).center());
        });
        // A right click on the icon reaches the form as the other-button codes, which open the
        // tray menu.
        QTest::mouseClick(&icon, Qt::RightButton);
        // The chosen item has opened the lookup dialog by the time the popup returns.
        QVERIFY(w.form3);
        QVERIFY(QTest::qWaitForWindowActive(WidgetFor<QDialog>(*w.form3->window)));
    }
    // At once the pointer passes over the icon: the clock comes up, the focus stays.
    QTest::mouseMove(&icon, QPoint(5, 5));
    QTest::mouseMove(&icon, QPoint(8, 9));
    QVERIFY(Win(w)->isVisible());
    // Leaves time for any late activation before the active window is read.
    QTest::qWait(100);
    QCOMPARE(QApplication::activeWindow(), WidgetFor<QDialog>(*w.form3->window));
    // Typing goes to whatever holds the focus; the expected text shows it is still the dialog's
    // box, following the two letters typed earlier in the first row.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("am"));
    QCOMPARE(WidgetFor<QLineEdit>(*w.form3->Text1)->text(),
             before == "typing" ? QStringLiteral("adam") : QStringLiteral("am"));

    // The user's own click on the icon does take it.
    QTest::mouseClick(&icon, Qt::LeftButton);
    QTRY_COMPARE(QApplication::activeWindow(), Win(w));
}

void TestForm1::escapeInTheMenuIsTheMenus()
{
    // The menu made before the window loads: Escape there closes the menu, not the clock.
    TempSettings temp;
    temp.writeFile("[Nastaveni]\nInterval=0\n");
    const auto store = temp.open();
    FixedClock clock;
    // Built without the Fixture so the menu can be fetched between construction and Form_Load.
    Form1 w(ui::SystemToolkit(), *store, clock);
    QMenu* menu = MenuOf(w);
    w.Form_Load();
    QVERIFY(Win(w)->isVisible());
    bool closed = false;
    // Fires inside the popup's event loop: the active popup must be this menu, Escape goes to it,
    // and the menu is closed by hand if Escape left it open, so popupFromStrip can return.
    QTimer::singleShot(0, [&] {
        QCOMPARE(QApplication::activePopupWidget(), menu);
        QTest::keyClick(menu, Qt::Key_Escape);
        closed = !menu->isVisible();
        if (!closed)
            menu->close();
    });
    w.sysmnu().popupFromStrip();
    QVERIFY(closed);
    QVERIFY(Win(w)->isVisible());
    // In the window itself Escape still hides it.
    QTest::keyClick(WidgetFor<QLabel>(*w.l_time), Qt::Key_Escape);
    QVERIFY(!Win(w)->isVisible());
}

void TestForm1::labelTextSitsAtTheTop()
{
    Fixture f;
    // The boxes are taller than the text: the text keeps to the top of its box.
    for (QLabel* label : {WidgetFor<QLabel>(*f.form->l_date), WidgetFor<QLabel>(*f.form->l_day)}) {
        const QImage image = label->grab().toImage();
        // The first row from the top holding a dark pixel, or -1 for a label with no ink.
        int inkTop = -1;
        for (int y = 0; y < image.height() && inkTop < 0; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    inkTop = y;
                    break;
                }
        const QFontMetrics metrics(label->font());
        // Text kept to the top puts the tops of capitals ascent minus cap height below the label's
        // top; one more pixel is allowed for rounding, and the message adds the label's text and
        // the row found.
        QVERIFY2(inkTop >= 0 && inkTop <= metrics.ascent() - metrics.capHeight() + 1,
                 qPrintable(label->text() + QString::number(inkTop)));
    }
}

void TestForm1::face_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QByteArray>("jazyk");
    QTest::addColumn<QStringList>("labels"); // time, date, day, today, tomorrow

    // Each row fixes the moment and the Jazyk text, and lists the five label texts expected.
    QTest::newRow("Czech") << QDateTime(QDate(2026, 12, 13), QTime(14, 30, 15)) << QByteArray("0")
                           << QStringList{"14:30:15", "13.12.2026", "neděle", "Lucie", "zítra: Lýdie"};
    QTest::newRow("Slovak") << QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7)) << QByteArray("1")
                            << QStringList{"09:05:07", "13.12.2026", "neděle", "Lucia", "zítra: Branislava"};
    // The last day of a year, where tomorrow falls in the next year.
    QTest::newRow("year end") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)) << QByteArray("0")
                              << QStringList{"23:59:59", "31.12.2026", "čtvrtek", "Silvestr",
                                             "zítra: Nový rok, Den obnovy sam.čes.státu"};
    // The two February rows check the day after the 28th in a common and in a leap year.
    QTest::newRow("common February") << QDateTime(QDate(2027, 2, 28), QTime(0, 0, 0)) << QByteArray("1")
                                     << QStringList{"00:00:00", "28.2.2027", "neděle", "Zlatica", "zítra: Albín"};
    QTest::newRow("leap February") << QDateTime(QDate(2028, 2, 28), QTime(12, 0, 0)) << QByteArray("0")
                                   << QStringList{"12:00:00", "28.2.2028", "pondělí", "Lumír", "zítra: Horymír"};
    // Among these rows only the bare text 1 gives the Slovak names; a quoted text with a blank and
    // 01 both leave Czech.
    QTest::newRow("Jazyk with a blank is Czech")
        << QDateTime(QDate(2026, 12, 13), QTime(14, 30, 15)) << QByteArray("\" 1\"")
        << QStringList{"14:30:15", "13.12.2026", "neděle", "Lucie", "zítra: Lýdie"};
    QTest::newRow("Jazyk 01 is Czech") << QDateTime(QDate(2026, 12, 13), QTime(14, 30, 15)) << QByteArray("01")
                                       << QStringList{"14:30:15", "13.12.2026", "neděle", "Lucie", "zítra: Lýdie"};
}

void TestForm1::face()
{
    QFETCH(QDateTime, now);
    QFETCH(QByteArray, jazyk);
    QFETCH(QStringList, labels);
    // Jazyk is the only key set, so every other setting takes its default.
    Fixture f(Keys{{"Jazyk", jazyk}}, now);
    const Form1& w = *f.form;
    QCOMPARE((QStringList{WidgetFor<QLabel>(*w.l_time)->text(), WidgetFor<QLabel>(*w.l_date)->text(),
                          WidgetFor<QLabel>(*w.l_day)->text(), WidgetFor<QLabel>(*w.l_today)->text(),
                          WidgetFor<QLabel>(*w.l_tomm)->text()}),
             labels);
}

void TestForm1::layoutPerMode_data()
{
    QTest::addColumn<QByteArray>("zobrM");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("analog");
    QTest::addColumn<bool>("digital");
    QTest::addColumn<int>("digitalLeft");
    // Columns: the ZobrM text, the expected pixel width, which faces show, and the digital frame's
    // x.
    QTest::newRow("analog only") << QByteArray("0") << 184 << true << false << 175;
    QTest::newRow("digital only") << QByteArray("1") << 272 << false << true << 24;
    QTest::newRow("both") << QByteArray("2") << 423 << true << true << 175;
    // Any text other than 0 and 1 lays out both faces, as 2 does.
    QTest::newRow("any other text") << QByteArray("x") << 423 << true << true << 175;
}

void TestForm1::layoutPerMode()
{
    QFETCH(QByteArray, zobrM);
    QFETCH(int, width);
    QFETCH(bool, analog);
    QFETCH(bool, digital);
    QFETCH(int, digitalLeft);
    Fixture f(Keys{{"ZobrM", zobrM}});
    const Form1& w = *f.form;
    // Height 158 in every mode; only the width follows the mode.
    QCOMPARE(Win(w)->size(), QSize(width, 158));
    // Fixed: the window manager may not resize it.
    QCOMPARE(Win(w)->minimumSize(), Win(w)->size());
    QCOMPARE(Win(w)->maximumSize(), Win(w)->size());
    QCOMPARE(WidgetFor<QWidget>(*w.Frame1)->isVisibleTo(Win(*f.form)), analog);
    QCOMPARE(WidgetFor<QWidget>(*w.Frame2)->isVisibleTo(Win(*f.form)), digital);
    QCOMPARE(WidgetFor<QWidget>(*w.Frame2)->x(), digitalLeft);
    // The visible close button is the one at the top right of the right-most frame.
    QCOMPARE(WidgetFor<QPushButton>(*w.Command2)->isVisibleTo(Win(*f.form)), analog && !digital);
    QCOMPARE(WidgetFor<QPushButton>(*w.Command1)->isVisibleTo(Win(*f.form)), digital);
    // The visible close button is Command1 whenever the digital face shows, otherwise Command2.
    const QPushButton* close = digital ? WidgetFor<QPushButton>(*w.Command1) : WidgetFor<QPushButton>(*w.Command2);
    const QPoint closeRight = close->mapTo(Win(*f.form), QPoint(close->width(), 0));
    // Its right edge must lie 3 to 8 pixels inside the window's right edge.
    QVERIFY2(closeRight.x() >= width - 3 - 5 && closeRight.x() <= width - 3,
             qPrintable(QString::number(closeRight.x())));
    QCOMPARE(close->toolTip(), QStringLiteral("Zavřít"));
}

void TestForm1::startsCentredWithTimersRunning()
{
    Fixture f;
    const Form1& w = *f.form;
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QVERIFY(Win(w)->isVisible());
    // With no MLeft or MTop stored, the window is centred on the primary screen.
    QCOMPARE(w.window->left(), centredTwips(screen.width(), 6345));
    QCOMPARE(w.window->top(), centredTwips(screen.height(), 2370));
    // The pixel geometry is the twips divided by 15, with the both-faces size.
    QCOMPARE(Win(w)->geometry(), QRect(int(w.window->left() / 15), int(w.window->top() / 15), 423, 158));
    // Timer1 ticks every 125 ms; with no Interval stored, Timer2 waits 5000 ms.
    QCOMPARE(w.Timer1->interval(), 125);
    QVERIFY(w.Timer1->enabled());
    QCOMPARE(w.Timer2->interval(), 5000);
    QVERIFY(TimerOf(w.Timer2).isCounting());
    QVERIFY(TimerOf(w.Timer3).isCounting());
    QCOMPARE(w.IconDay, qint16(12));
    QCOMPARE(w.Jazyk, qint16(0));
}

void TestForm1::storedPlaceIsUsedUnchanged()
{
    // Off the screen after a change of resolution: start-up does not bring it back.
    Fixture f(Keys{{"MLeft", "-3000"}, {"MTop", "99990"}, {"Interval", "2,5"}});
    QCOMPARE(f.form->window->left(), -3000.0f);
    QCOMPARE(f.form->window->top(), 99990.0f);
    // -3000 / 15 = -200 and 99990 / 15 = 6666 pixels.
    QCOMPARE(Win(*f.form)->pos(), QPoint(-200, 6666));
    // The comma decimal 2,5 is read as 2.5 seconds.
    QCOMPARE(f.form->Timer2->interval(), 2500);
}

void TestForm1::hiddenAtStartWhenAsked()
{
    // Ukazhned 0 keeps the window hidden, with Timer1 and Timer2 off while Timer3 still counts.
    Fixture f(Keys{{"Ukazhned", "0"}});
    QVERIFY(!Win(*f.form)->isVisible());
    QVERIFY(!f.form->Timer1->enabled());
    QVERIFY(!f.form->Timer2->enabled());
    QVERIFY(TimerOf(f.form->Timer3).isCounting());
}

void TestForm1::hidingWays_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QByteArray>("zobrM");
    QTest::addColumn<bool>("endsDrag");
    // zobrM picks a mode where the clicked button is visible: Command1 with the digital face,
    // Command2 with the analog face alone.
    QTest::newRow("Escape on a button") << "escape-button" << QByteArray("2") << true;
    QTest::newRow("Escape on the window") << "escape-window" << QByteArray("2") << true;
    QTest::newRow("Command1") << "command1" << QByteArray("1") << false;
    QTest::newRow("Command2") << "command2" << QByteArray("0") << false;
    QTest::newRow("delay ran out") << "timer2" << QByteArray("2") << true;
}

void TestForm1::hidingWays()
{
    QFETCH(QString, way);
    QFETCH(QByteArray, zobrM);
    QFETCH(bool, endsDrag);
    Fixture f(Keys{{"ZobrM", zobrM}});
    Form1& w = *f.form;
    // Set by hand so each way's effect on a drag shows: Escape and the countdown end it, the
    // buttons leave it set.
    w.Dragging = true;
    const QRect place = Win(w)->geometry();

    QTest::keyClick(WidgetFor<QPushButton>(*w.Command1), Qt::Key_A); // other keys do nothing
    QVERIFY(Win(w)->isVisible());

    if (way == "escape-button")
        QTest::keyClick(WidgetFor<QPushButton>(*w.Command1), Qt::Key_Escape);
    else if (way == "escape-window")
        QTest::keyClick(Win(w), Qt::Key_Escape);
    else if (way == "command1")
        QTest::mouseClick(WidgetFor<QPushButton>(*w.Command1), Qt::LeftButton);
    else if (way == "command2")
        QTest::mouseClick(WidgetFor<QPushButton>(*w.Command2), Qt::LeftButton);
    else
        w.Timer2_Timer();

    QVERIFY(!Win(w)->isVisible());
    QVERIFY(!w.Timer1->enabled());
    QVERIFY(!w.Timer2->enabled());
    // Hiding stops Timer1 and Timer2 but keeps Timer3 on.
    QVERIFY(w.Timer3->enabled());
    QCOMPARE(w.Dragging, !endsDrag);
    // Hiding leaves the window's place and size as they were.
    QCOMPARE(Win(w)->geometry(), place);
}

void TestForm1::autoHidesByItself()
{
    // A 0.1 second delay: the window hides well within the five-second wait, and its tick timer
    // stops with it.
    Fixture f(Keys{{"Interval", "0.1"}});
    QVERIFY(Win(*f.form)->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!Win(*f.form)->isVisible(), 5000);
    QVERIFY(!f.form->Timer1->enabled());
}

void TestForm1::zeroDelayNeverHides()
{
    Fixture f(Keys{{"Interval", "0"}});
    // A zero delay leaves Timer2 enabled but never counting, so nothing hides the window.
    QVERIFY(f.form->Timer2->enabled());
    QVERIFY(!TimerOf(f.form->Timer2).isCounting());
    QTest::qWait(200);
    QVERIFY(Win(*f.form)->isVisible());
}

void TestForm1::showAgainIsCurrentAtOnce()
{
    // 0,3 is a 300 ms delay.
    Fixture f(Keys{{"Interval", "0,3"}});
    Form1& w = *f.form;
    QTest::mouseClick(WidgetFor<QPushButton>(*w.Command1), Qt::LeftButton);
    // 600 seconds on the fixed clock turn 14:30:15 into 14:40:15, which the label must show as
    // soon as the window is shown, before any tick.
    f.clock.advance(600);
    w.ShowClockWindow();
    QVERIFY(Win(w)->isVisible());
    QCOMPARE(WidgetFor<QLabel>(*w.l_time)->text(), QStringLiteral("14:40:15"));
    QVERIFY(w.Timer1->enabled());
    QVERIFY(TimerOf(w.Timer2).isCounting());

    // Each show restarts the full delay: showing again before it runs out keeps the window up.
    for (int i = 0; i < 4; ++i) {
        // Four shows 150 ms apart span 600 ms, twice the delay, yet the window stays up.
        QTest::qWait(150);
        w.ShowClockWindow();
    }
    QVERIFY(Win(w)->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!Win(w)->isVisible(), 5000);
}

void TestForm1::tickRepaintsOnlyWhatChanged()
{
    Fixture f(Keys{{"Interval", "0"}});
    Form1& w = *f.form;
    w.Timer1->setEnabled(false); // ticks are driven by hand here
    QVERIFY(QTest::qWaitForWindowExposed(Win(w)));
    // Lets the first full paint finish before counting starts.
    QTest::qWait(50);

    PaintCounter counter(Win(w));
    // A tick with the clock unchanged must paint nothing at all.
    w.Timer1_Timer();
    QTest::qWait(50);
    QVERIFY2(counter.painted.isEmpty(), "a tick that changes nothing painted");

    // One second changes the time label and the second hand.
    f.clock.advance(1);
    w.Timer1_Timer();
    QTRY_VERIFY(counter.painted.contains(WidgetFor<QLabel>(*w.l_time)));
    QTest::qWait(50);
    // Besides the dial, only the time label's area is painted: the frame shows through the
    // label, and whatever overlaps its edges is painted there too.
    const QRect timeArea(WidgetFor<QLabel>(*w.l_time)->mapTo(Win(w), QPoint(0, 0)),
                         WidgetFor<QLabel>(*w.l_time)->size());
    // Picture1 is checked below; every other widget's painted box is moved into window coordinates
    // and must lie inside the time label's box.
    for (auto it = counter.painted.cbegin(); it != counter.painted.cend(); ++it) {
        if (it.key() == WidgetFor<QWidget>(*w.Picture1))
            continue;
        auto* widget = static_cast<QWidget*>(it.key());
        const QRect area = it->boundingRect().translated(widget->mapTo(Win(w), QPoint(0, 0)));
        QVERIFY2(timeArea.contains(area), qPrintable(widget->metaObject()->className()));
    }
    const QRect dialArea = counter.painted.value(WidgetFor<QWidget>(*w.Picture1)).boundingRect();
    // The dial's painted box must stay under a quarter of a 140 by 140 area.
    QVERIFY2(dialArea.width() * dialArea.height() < 140 * 140 / 4, "the whole dial was painted for a second hand");
    // The close buttons never change: the time's box overlaps one, the text does not.
    QVERIFY(!counter.painted.contains(WidgetFor<QPushButton>(*w.Command1)));
    QVERIFY(!counter.painted.contains(WidgetFor<QPushButton>(*w.Command2)));
}

// What a minute and more of ticks leave on the screen, each repainting only the hands'
// areas, is the face a whole repaint draws.
void TestForm1::repaintedFaceMatchesAFreshOne()
{
    Fixture f(Keys{{"Interval", "0"}});
    Form1& w = *f.form;
    w.Timer1->setEnabled(false);
    QVERIFY(QTest::qWaitForWindowExposed(Win(w)));
    // 75 one-second ticks take the second hand more than once round the dial, each processed
    // before the next.
    for (int i = 0; i < 75; ++i) {
        f.clock.advance(1);
        w.Timer1_Timer();
        QCoreApplication::processEvents();
    }
    QTest::qWait(50);
    const QRect dial(WidgetFor<QWidget>(*w.Picture1)->mapTo(Win(w), QPoint(0, 0)),
                     WidgetFor<QWidget>(*w.Picture1)->size());
    // The screen grab holds what the partial repaints left, while grab on the dial paints it whole
    // afresh.
    const QImage shown =
        Win(w)->screen()->grabWindow(Win(w)->winId()).toImage().copy(dial).convertToFormat(QImage::Format_RGB32);
    const QImage fresh = WidgetFor<QWidget>(*w.Picture1)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), fresh.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = fresh.pixel(x, y);
            // Antialiasing of a hand cut short may round a shade differently.
            if (qAbs(qRed(a) - qRed(b)) > 8 || qAbs(qGreen(a) - qGreen(b)) > 8 || qAbs(qBlue(a) - qBlue(b)) > 8)
                ++differing;
        }
    QCOMPARE(differing, 0);
}

void TestForm1::badSettingsStartNormally_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("letters") << QByteArray("abc");
    QTest::newRow("1e999") << QByteArray("1e999");
    QTest::newRow("NaN") << QByteArray("NaN");
    QTest::newRow("negative") << QByteArray("-7");
    // 1 << 20 = 1048576 nines.
    QTest::newRow("megabyte") << QByteArray(1 << 20, '9');
}

void TestForm1::badSettingsStartNormally()
{
    QFETCH(QByteArray, text);
    QList<QPair<QString, QByteArray>> keys;
    // Every key gets the same bad text, so each setting's fallback is tried at once.
    for (const char* key : {"MLeft", "MTop", "Jazyk", "ZobrM", "Interval", "Ukazhned", "Ukazokno"})
        keys.append({QString::fromLatin1(key), text});
    Fixture f(keys);
    const QByteArray before = f.temp.fileContent();
    const Form1& w = *f.form;
    QVERIFY(Win(w)->isVisible());
    // The defaults result: both faces at 423 by 158, Czech names, and a 5000 ms delay counting.
    QCOMPARE(Win(w)->size(), QSize(423, 158));
    QCOMPARE(w.Jazyk, qint16(0));
    QCOMPARE(w.Timer2->interval(), 5000);
    QVERIFY(TimerOf(w.Timer2).isCounting());
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    if (text != "-7") // a negative place is a place
        QCOMPARE(w.window->left(), centredTwips(screen.width(), 6345));
    // Start-up writes nothing back: the file is byte for byte as it was.
    QCOMPARE(f.temp.fileContent(), before);
}

QTEST_MAIN(TestForm1)
#include "test_form1.moc"
