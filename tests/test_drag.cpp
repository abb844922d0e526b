/*
 * Exercises dragging the clock window by its strip, Picture2, both by calling the form's mouse
 * handlers with twip coordinates and by sending real pointer events through QTest. Every test
 * builds a Fixture, which writes a settings file placing the window at 3000,1500 twips with a 0.4
 * second delay, wraps the store so each save is recorded, and loads the form. The checks read back
 * the form's twip fields, the window's pixel position (twips divided by 15) and what the store
 * holds. They also watch Timer2, the countdown that hides the window, stop on a press and restart
 * on a release.
 */
#include "forms/form1.h"
#include "forms.h"
#include "support.h"
#include "forms/tray_menu.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

// The real store, with the saves it is asked for counted.
class CountingStore final : public SettingsStore {
public:
    // Takes ownership of the wrapped store; reads pass straight through, so only writes are
    // observed.
    explicit CountingStore(std::unique_ptr<SettingsStore> store) : store_(std::move(store)) {}
    std::u16string read(std::u16string_view key, std::u16string_view defaultText) const override
    {
        return store_->read(key, defaultText);
    }
    // Records the whole batch before passing it on, so a test can tell one save of two values from
    // two saves of one value each.
    void write(const Values& values) override
    {
        saves.append(values);
        store_->write(values);
    }
    // One entry per write call, in call order, and never cleared; Form_Load adds none, as the
    // count of one in dragArithmetic shows.
    QList<Values> saves;

private:
    std::unique_ptr<SettingsStore> store_;
};

struct Fixture {
    // The extra lines follow the defaults in the same section, so a test can add a key or name one
    // again.
    explicit Fixture(const QByteArray& extra = {})
    {
        temp.writeFile("[Nastaveni]\nMLeft=3000\nMTop=1500\nInterval=0.4\n" + extra);
        store = std::make_unique<CountingStore>(temp.open());
        form = std::make_unique<Form1>(ui::SystemToolkit(), *store, clock);
        form->Form_Load();
    }

    QString stored(const char* key) const
    {
        return ReadText(*store, QString::fromLatin1(key), QStringLiteral("<none>"));
    }

    TempSettings temp;
    FixedClock clock;
    std::unique_ptr<CountingStore> store;
    std::unique_ptr<Form1> form;
};

} // namespace

class TestDrag : public QObject {
    Q_OBJECT
private slots:
    void dragArithmetic();
    void realDragWithThePointer();
    void dragStartsWhereTheWindowReallyIs();
    void keepOnScreen_data();
    void keepOnScreen();
    void middleButton();
    void rightButtonOpensTheMenuWithoutShow();
    void moveWithoutDragDoesNotRestartTheCountdown();
    void hidingEndsTheDrag();
};

void TestDrag::dragArithmetic()
{
    Fixture f;
    Form1& w = *f.form;
    // Button 1 at 150,900 twips starts a drag, keeps the grab point and stops the countdown while
    // the button is held.
    w.Picture2_MouseDown(1, 0, 150, 900);
    QVERIFY(w.Dragging);
    QCOMPARE(w.DragX, 150.0f);
    QCOMPARE(w.DragY, 900.0f);
    QVERIFY(!w.Timer2->enabled());

    // 300 twips right and 150 down, measured from where the strip was before the move.
    w.Picture2_MouseMove(1, 0, 450, 1050);
    // 3000 + (450 - 150) = 3300 and 1500 + (1050 - 900) = 1650 twips; divided by 15 that is pixel
    // 220,110.
    QCOMPARE(w.window->left(), 3300.0f);
    QCOMPARE(w.window->top(), 1650.0f);
    QCOMPARE(Win(w)->pos(), QPoint(220, 110));
    QCOMPARE(f.stored("MLeft"), QStringLiteral("3000")); // stored only at the release

    // The release point does not move the window again; the drag's result is written out here.
    w.Picture2_MouseUp(1, 0, 150, 900);
    QVERIFY(!w.Dragging);
    QCOMPARE(f.stored("MLeft"), QStringLiteral("3300"));
    QCOMPARE(f.stored("MTop"), QStringLiteral("1650"));
    // Both in one save: a crash cannot leave a place the window never had.
    QCOMPARE(f.store->saves.size(), 1);
    QCOMPARE(f.store->saves[0].size(), 2);
    // The release restarts the countdown, and with the 0.4 second delay the window hides well
    // inside the five-second wait.
    QVERIFY(TimerOf(w.Timer2).isCounting());
    QTRY_VERIFY_WITH_TIMEOUT(!Win(w)->isVisible(), 5000);
}

void TestDrag::realDragWithThePointer()
{
    Fixture f;
    Form1& w = *f.form;
    // Real events need an exposed window, or mapToGlobal and the press would have no place on the
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(Win(w)));
    const QPoint grab(10, 60);
    // start is kept in global coordinates because the strip moves with each step; every move is
    // mapped back into the strip from it.
    const QPoint start = WidgetFor<QWidget>(*w.Picture2)->mapToGlobal(grab);
    QTest::mousePress(WidgetFor<QWidget>(*w.Picture2), Qt::LeftButton, {}, grab);
    // The pointer leaves the strip: it keeps the pointer while the button is held.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(WidgetFor<QWidget>(*w.Picture2),
                         WidgetFor<QWidget>(*w.Picture2)->mapFromGlobal(start + QPoint(-40 * step, 10 * step)));
    // The start 3000/15, 1500/15 is pixel 200,100; four steps of -40,10 add up to -160,40.
    QCOMPARE(Win(w)->pos(), QPoint(200 - 160, 100 + 40));
    QTest::mouseRelease(WidgetFor<QWidget>(*w.Picture2), Qt::LeftButton, {},
                        WidgetFor<QWidget>(*w.Picture2)->mapFromGlobal(start + QPoint(-160, 40)));
    // Stored in twips: (200 - 160) * 15 = 600 and (100 + 40) * 15 = 2100.
    QCOMPARE(f.stored("MLeft"), QStringLiteral("600"));
    QCOMPARE(f.stored("MTop"), QStringLiteral("2100"));
}

void TestDrag::dragStartsWhereTheWindowReallyIs()
{
    Fixture f;
    Form1& w = *f.form;
    QVERIFY(QTest::qWaitForWindowExposed(Win(w)));
    // Someone else (a window manager keeping it on the screen, say) moves the window.
    Win(w)->move(100, 300);
    QTRY_COMPARE(Win(w)->geometry().topLeft(), QPoint(100, 300));
    const QPoint grab(10, 60);
    const QPoint start = WidgetFor<QWidget>(*w.Picture2)->mapToGlobal(grab);
    QTest::mousePress(WidgetFor<QWidget>(*w.Picture2), Qt::LeftButton, {}, grab);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(WidgetFor<QWidget>(*w.Picture2),
                         WidgetFor<QWidget>(*w.Picture2)->mapFromGlobal(start + QPoint(10 * step, -20 * step)));
    // 100 + 4 * 10 = 140 and 300 - 4 * 20 = 220 pixels, stored below as 2100 and 3300 twips;
    // starting from the loaded 3000,1500 would give other numbers.
    QCOMPARE(Win(w)->geometry().topLeft(), QPoint(100 + 40, 300 - 80));
    QTest::mouseRelease(WidgetFor<QWidget>(*w.Picture2), Qt::LeftButton, {},
                        WidgetFor<QWidget>(*w.Picture2)->mapFromGlobal(start + QPoint(40, -80)));
    QCOMPARE(f.stored("MLeft"), QStringLiteral("2100"));
    QCOMPARE(f.stored("MTop"), QStringLiteral("3300"));
}

void TestDrag::keepOnScreen_data()
{
    QTest::addColumn<QRectF>("before");
    QTest::addColumn<QPointF>("after");
    // The screen size in twips, 15 per pixel, so rows can name its right and bottom edges.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const double sw = screen.width() * 15.0, sh = screen.height() * 15.0;
    // 6345 by 2370 twips is the 423 by 158 pixel window of the default layout.
    QTest::newRow("inside") << QRectF(3000, 1500, 6345, 2370) << QPointF(3000, 1500);
    QTest::newRow("past the left edge") << QRectF(-450, 1500, 6345, 2370) << QPointF(0, 1500);
    QTest::newRow("past the top edge") << QRectF(3000, -15, 6345, 2370) << QPointF(3000, 0);
    // A left edge 3000 twips short of the screen's right edge leaves 3345 twips hanging over; the
    // window is pulled back until its right edge meets the screen's.
    QTest::newRow("past the right edge") << QRectF(sw - 3000, 1500, 6345, 2370) << QPointF(sw - 6345, 1500);
    QTest::newRow("past the bottom edge") << QRectF(3000, sh - 1000, 6345, 2370) << QPointF(3000, sh - 2370);
    QTest::newRow("past two edges") << QRectF(-900, sh - 1500, 6345, 2370) << QPointF(0, sh - 2370);
    // Too big to fit either way: sw - (sw + 3000) = -3000 and sh - (sh + 900) = -900, so the right
    // and bottom limits have the last word over the left and top.
    QTest::newRow("larger than the screen") << QRectF(-300, -300, sw + 3000, sh + 900) << QPointF(-3000, -900);
}

void TestDrag::keepOnScreen()
{
    QFETCH(QRectF, before);
    QFETCH(QPointF, after);
    Fixture f;
    Form1& w = *f.form;
    // The size is set as well as the place, because the right and bottom limits depend on it.
    w.window->setWidth(float(before.width()));
    w.window->setHeight(float(before.height()));
    w.window->setLeft(float(before.left()));
    w.window->setTop(float(before.top()));
    w.NeZaOkraj();
    QCOMPARE(QPointF(w.window->left(), w.window->top()), after);
    // The pixel place follows the clamped twips divided by 15.
    QCOMPARE(Win(w)->pos(), (after / 15).toPoint());
}

void TestDrag::middleButton()
{
    Fixture f;
    Form1& w = *f.form;
    // -600 twips lies past the left edge, so a release that keeps the window on the screen shows
    // as a change to 0.
    w.window->setLeft(-600); // off the screen: any release brings it back
    w.Timer2->setEnabled(false);
    // A middle press neither starts a drag, nor restarts the stopped countdown, nor moves the
    // window.
    QTest::mousePress(WidgetFor<QWidget>(*w.Picture2), Qt::MiddleButton, {}, QPoint(5, 5));
    QVERIFY(!w.Dragging);
    QVERIFY(!w.Timer2->enabled());
    QCOMPARE(w.window->left(), -600.0f);
    // The middle button's release pulls the window back, stores the new place and restarts the
    // countdown.
    QTest::mouseRelease(WidgetFor<QWidget>(*w.Picture2), Qt::MiddleButton, {}, QPoint(5, 5));
    QCOMPARE(w.window->left(), 0.0f);
    QCOMPARE(f.stored("MLeft"), QStringLiteral("0"));
    QVERIFY(TimerOf(w.Timer2).isCounting());
}

void TestDrag::rightButtonOpensTheMenuWithoutShow()
{
    Fixture f;
    Form1& w = *f.form;
    const QPoint place = Win(w)->pos();
    QStringList entries;
    // bold starts as the Show item's action, so if the lambda never ran the nullptr check below
    // fails.
    QAction* bold = ActionOf(w.sysmnu().mnuShow);
    // The popup runs its own event loop, so this zero-delay timer fires while the menu is open; it
    // reads the visible items and the default action, then closes the menu so the test can go on.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (const QAction* a : menu->actions())
            if (a->isVisible())
                entries += a->isSeparator() ? QStringLiteral("-") : a->text();
        bold = menu->defaultAction();
        menu->close();
    });
    QTest::mousePress(WidgetFor<QWidget>(*w.Picture2), Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(WidgetFor<QWidget>(*w.Picture2), Qt::RightButton, {}, QPoint(5, 5));
    // The Show item is hidden from this menu and no action is marked as default.
    QCOMPARE(entries, (QStringList{"&Datum / jméno", "-", "&Nastavení", "&Konec"}));
    QCOMPARE(bold, nullptr);
    QVERIFY(!w.Dragging);
    QCOMPARE(Win(w)->pos(), place);
}

void TestDrag::moveWithoutDragDoesNotRestartTheCountdown()
{
    Fixture f("Interval=2\n");
    Form1& w = *f.form;
    // After this wait the countdown has run for 300 ms, so a restart would lift the remaining time
    // above before.
    QTest::qWait(300);
    const int before = TimerOf(w.Timer2).remainingTime();
    QTest::mouseMove(WidgetFor<QWidget>(*w.Picture2), QPoint(5, 5));
    QTest::mouseMove(WidgetFor<QWidget>(*w.Picture2), QPoint(6, 7));
    // Plain pointer moves over the strip leave a running countdown alone.
    QVERIFY(TimerOf(w.Timer2).remainingTime() <= before);
    // A stopped countdown starts anew.
    w.Timer2->setEnabled(false);
    // With the timer stopped, a move starts it again from the full delay.
    QTest::mouseMove(WidgetFor<QWidget>(*w.Picture2), QPoint(8, 12));
    QVERIFY(TimerOf(w.Timer2).remainingTime() > before);
}

void TestDrag::hidingEndsTheDrag()
{
    // A zero delay never hides the window by itself, so only the ways tested here end the drag.
    Fixture f("Interval=0\n");
    Form1& w = *f.form;
    w.Picture2_MouseDown(1, 0, 10, 10);
    // Escape hides the window, and hiding ends the drag begun just before.
    QTest::keyClick(Win(w), Qt::Key_Escape);
    QVERIFY(!w.Dragging);
    w.ShowClockWindow();
    w.Picture2_MouseDown(1, 0, 10, 10);
    // The countdown's handler, called by hand, ends a drag as well.
    w.Timer2_Timer();
    QVERIFY(!w.Dragging);
}

QTEST_MAIN(TestDrag)
#include "test_drag.moc"
