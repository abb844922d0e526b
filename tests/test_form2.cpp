/*
 * Tests the settings dialog that the clock window opens from its setup menu: how it loads stored
 * values into its controls, checks the typed delay, writes the file and reshapes the clock window
 * only on OK, and handles keyboard and accessibility. Fixture writes an ini into a temporary
 * settings file, opens a store over it, builds Form1 with a fixed clock, then runs Form_Load and
 * mnuSetup_Click. That order matters because form2 exists only after the menu click. Form2Widgets
 * then resolves the dialog's controls into Qt widgets. A test that rebuilds the dialog must call
 * mnuSetup_Click and then open() again, so the widget pointers refer to the new dialog.
 */
#include "forms/form1.h"
#include "forms/form2.h"
#include "forms.h"
#include "support.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <map>
#include <optional>

namespace {

// The settings dialog's widgets, named as the form names its controls.
struct Form2Widgets {
    // Each control is resolved once through WidgetFor into the Qt class the test expects. The
    // const pointers are tied to one dialog instance, so after that dialog is destroyed they
    // dangle and must be rebuilt through Fixture::open.
    explicit Form2Widgets(const Form2& f)
        : window(WidgetFor<QDialog>(*f.window)), Frame1(WidgetFor<QFrame>(*f.Frame1)),
          Option1(WidgetFor<QRadioButton>(*f.Option1)), Option2(WidgetFor<QRadioButton>(*f.Option2)),
          Label1(WidgetFor<QLabel>(*f.Label1)), Text1(WidgetFor<QLineEdit>(*f.Text1)),
          Label2(WidgetFor<QLabel>(*f.Label2)), Check1(WidgetFor<QCheckBox>(*f.Check1)),
          Label4(WidgetFor<QLabel>(*f.Label4)), Picture1(WidgetFor<QWidget>(*f.Picture1)),
          Option3(WidgetFor<QRadioButton>(*f.Option3)), Option4(WidgetFor<QRadioButton>(*f.Option4)),
          Option5(WidgetFor<QRadioButton>(*f.Option5)), Label6(WidgetFor<QLabel>(*f.Label6)),
          Picture2(WidgetFor<QWidget>(*f.Picture2)), Option6(WidgetFor<QRadioButton>(*f.Option6)),
          Option7(WidgetFor<QRadioButton>(*f.Option7)), Label5(WidgetFor<QLabel>(*f.Label5)),
          Label3(WidgetFor<QLabel>(*f.Label3)), Command1(WidgetFor<QPushButton>(*f.Command1)),
          Command2(WidgetFor<QPushButton>(*f.Command2))
    {
    }

    QDialog* const window;
    QFrame* const Frame1;
    QRadioButton* const Option1;
    QRadioButton* const Option2;
    QLabel* const Label1;
    QLineEdit* const Text1;
    QLabel* const Label2;
    QCheckBox* const Check1;
    QLabel* const Label4;
    QWidget* const Picture1;
    QRadioButton* const Option3;
    QRadioButton* const Option4;
    QRadioButton* const Option5;
    QLabel* const Label6;
    QWidget* const Picture2;
    QRadioButton* const Option6;
    QRadioButton* const Option7;
    QLabel* const Label5;
    QLabel* const Label3;
    QPushButton* const Command1;
    QPushButton* const Command2;
};

// The clock window over a private settings file, with its settings dialog open.
struct Fixture {
    // The default ini holds only the section header, so every key takes its default. The "nothing
    // stored" row shows what that means: Option1, Check1 and Option5 checked and a delay of 5.
    explicit Fixture(const QByteArray& ini = "[Nastaveni]\n")
    {
        temp.writeFile(ini);
        store = temp.open();
        form = std::make_unique<Form1>(ui::SystemToolkit(), *store, clock);
        form->Form_Load();
        form->mnuSetup_Click();
        open();
    }
    // The body runs before the members are destroyed. The dialog is therefore released first, and
    // the members then go in reverse order, so form is destroyed before the store it holds a
    // reference to.
    ~Fixture() { form->form2.reset(); }

    // Takes the dialog the clock window has opened.
    void open()
    {
        // dialog is a QPointer, so tests can wait for it to become null as proof that the dialog
        // was deleted after closing.
        dialog = WidgetFor<QDialog>(*form->form2->window);
        // emplace replaces any earlier set of widgets, which is what lets open() be called again
        // after the dialog is rebuilt.
        widgets.emplace(*form->form2);
        dialog->activateWindow();
        // A failing QVERIFY here returns only from open(), so the calling test carries on with a
        // dialog that never became active.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
    }

    QString stored(const char* key) const
    {
        return ReadText(*store, QString::fromLatin1(key), QStringLiteral("<none>"));
    }

    TempSettings temp;
    // The fixed day, 13 December 2026, decides which name the clock window shows after OK, for
    // example "Lucia" in okAppliesAndStores.
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 0))};
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<Form1> form;
    QPointer<QDialog> dialog;
    std::optional<Form2Widgets> widgets;
};

} // namespace

class TestForm2 : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheSettings_data();
    void opensWithTheSettings();
    void layoutAndTexts();
    void delayCheck_data();
    void delayCheck();
    void okAppliesAndStores();
    void okWithZeroDelayKeepsTheWindowUp();
    void okKeepsTheWindowOnScreen();
    void discardingStoresNothing_data();
    void discardingStoresNothing();
    void oneDialogAtATime();
    void tabVisitsEveryGroupAtItsChoice();
    void arrowsStayInTheirGroupAndWrap_data();
    void arrowsStayInTheirGroupAndWrap();
    void enterPressesTheFocusedButtonElseOk();
    void controlsHaveNames();
};

namespace {

// Tab presses from the focused control, naming each control reached.
QStringList tabWalk(Form2Widgets& d, int presses)
{
    // Buttons are listed under their captions. Any other widget reached is recorded as "?", so a
    // stray Tab stop shows up in the comparison.
    const std::map<QWidget*, QString> names = {{d.Option1, "Option1"}, {d.Option2, "Option2"}, {d.Text1, "Text1"},
                                               {d.Check1, "Check1"},   {d.Option3, "Option3"}, {d.Option4, "Option4"},
                                               {d.Option5, "Option5"}, {d.Option6, "Option6"}, {d.Option7, "Option7"},
                                               {d.Command1, "OK"},     {d.Command2, "Storno"}};
    QStringList walk;
    for (int i = 0; i < presses; ++i) {
        // Each press is sent to whatever has focus at that moment, so the walk follows the real
        // focus chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const auto it = names.find(QApplication::focusWidget());
        walk += it == names.end() ? QStringLiteral("?") : it->second;
    }
    return walk;
}

} // namespace

void TestForm2::tabVisitsEveryGroupAtItsChoice()
{
    // Per the opensWithTheSettings rows, Ukazokno=1 checks Option2, ZobrM=1 checks Option4 and
    // Jazyk=1 checks Option7; these are the stops the walk expects in each group.
    Fixture f("[Nastaveni]\nUkazokno=1\nZobrM=1\nJazyk=1\n");
    f.form->Jazyk = 1;
    f.form->form2.reset();
    f.form->mnuSetup_Click();
    // The dialog was rebuilt with Jazyk already set on the clock window, so the widgets must be
    // taken again from the new dialog.
    f.open();
    Form2Widgets& d = *f.widgets;
    // Starting from Storno, the last stop, the first Tab wraps round to the first group.
    d.Command2->setFocus(Qt::TabFocusReason);
    // Only the checked option of each group is a Tab stop, so seven presses visit exactly the
    // seven stops.
    QCOMPARE(tabWalk(d, 7), (QStringList{"Option2", "Text1", "Check1", "Option4", "Option7", "OK", "Storno"}));
    // The choice moves the group's Tab stop with it.
    d.Option5->click();
    d.Command2->setFocus(Qt::TabFocusReason);
    // After Option5 is clicked, the modes group's stop is Option5 instead of Option4.
    QCOMPARE(tabWalk(d, 4), (QStringList{"Option2", "Text1", "Check1", "Option5"}));
}

// Rows name buttons whose names end in their index digit. The groups are Option1–2 (triggers),
// Option3–5 (modes) and Option6–7 (languages), and the rows exercise both wrapping ends.
void TestForm2::arrowsStayInTheirGroupAndWrap_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("reached");
    QTest::newRow("Down from the last trigger wraps") << "Option2" << int(Qt::Key_Down) << "Option1";
    QTest::newRow("Up from the first trigger wraps") << "Option1" << int(Qt::Key_Up) << "Option2";
    QTest::newRow("Down within the modes") << "Option4" << int(Qt::Key_Down) << "Option5";
    QTest::newRow("Down from the last mode wraps") << "Option5" << int(Qt::Key_Down) << "Option3";
    QTest::newRow("Right to Slovak") << "Option6" << int(Qt::Key_Right) << "Option7";
    // With only two languages, Left from the first one wraps to the last one, Option7.
    QTest::newRow("Left from Czech wraps") << "Option6" << int(Qt::Key_Left) << "Option7";
}

void TestForm2::arrowsStayInTheirGroupAndWrap()
{
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, reached);
    Fixture f;
    Form2Widgets& d = *f.widgets;
    const QList<QRadioButton*> all = {d.Option1, d.Option2, d.Option3, d.Option4, d.Option5, d.Option6, d.Option7};
    // The last character picks the index: "Option4" gives 4 − 1 = 3, and all[3] is Option4. This
    // works only for single-digit suffixes.
    QRadioButton* from = all[start.back().digitValue() - 1];
    QRadioButton* to = all[reached.back().digitValue() - 1];
    // Clicking checks the start button, so the snapshot below records its group's choice as it
    // stands before the key press.
    from->click();
    const QList<bool> before = {d.Option1->isChecked(), d.Option2->isChecked(), d.Option3->isChecked(),
                                d.Option4->isChecked(), d.Option5->isChecked(), d.Option6->isChecked(),
                                d.Option7->isChecked()};
    QTest::keyClick(from, Qt::Key(key));
    // The arrow key must move both the focus and the check mark to the target.
    QCOMPARE(QApplication::focusWidget(), to);
    QVERIFY(to->isChecked());
    // The other groups keep their choice.
    for (qsizetype i = 0; i < all.size(); ++i)
        if (all[i]->parentWidget() != from->parentWidget())
            QCOMPARE(all[i]->isChecked(), before[i]);
}

// Two separate scopes, so each Fixture is torn down before the next one is built.
void TestForm2::enterPressesTheFocusedButtonElseOk()
{
    {
        Fixture f;
        f.widgets->Text1->setText(QStringLiteral("9"));
        // Return in the line edit triggers the default button, OK, which stores the typed delay.
        QTest::keyClick(f.widgets->Text1, Qt::Key_Return);
        // The dialog goes away only after events are processed, so the test polls until the
        // pointer is null.
        QTRY_VERIFY(f.dialog.isNull());
        QCOMPARE(f.stored("Interval"), QStringLiteral("9"));
    }
    {
        Fixture f;
        f.widgets->Text1->setText(QStringLiteral("9"));
        f.widgets->Command1->setFocus(Qt::TabFocusReason);
        // Key_Enter, the keypad key, is sent to OK while it has focus, which is the second path by
        // which Enter reaches OK.
        QTest::keyClick(f.widgets->Command1, Qt::Key_Enter);
        QTRY_VERIFY(f.dialog.isNull());
        QCOMPARE(f.stored("Interval"), QStringLiteral("9"));
    }
}

void TestForm2::controlsHaveNames()
{
    // The dialog's widgets are checked for accessible names, together with the clock window's two
    // close buttons.
    Fixture f;
    // Every control a keyboard user reaches is announced by a meaningful name.
    for (QWidget* w : f.dialog->findChildren<QWidget*>()) {
        // Widgets that cannot take focus by click, or are hidden, are skipped, which leaves out
        // labels and frames.
        if (!(w->focusPolicy() & Qt::ClickFocus) || !w->isVisible())
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a);
        // A length above one rejects both empty names and one-character names; the class name is
        // reported on failure.
        QVERIFY2(a->text(QAccessible::Name).size() > 1, w->metaObject()->className());
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(f.widgets->Text1)->text(QAccessible::Name),
             QStringLiteral("doba zobrazení v sekundách:"));
    // Both close buttons on the clock window itself, Command1 and Command2, must be named
    // "Zavřít".
    for (QWidget* close : {static_cast<QWidget*>(WidgetFor<QPushButton>(*f.form->Command1)),
                           static_cast<QWidget*>(WidgetFor<QPushButton>(*f.form->Command2))})
        QCOMPARE(QAccessible::queryAccessibleInterface(close)->text(QAccessible::Name), QStringLiteral("Zavřít"));
    // The two captions name their groups of options and are tied to them as their labels, so
    // that entering a group announces it.
    const std::pair<QWidget*, QLabel*> groups[] = {{f.widgets->Picture1, f.widgets->Label4},
                                                   {f.widgets->Picture2, f.widgets->Label6}};
    // Each option container must report the Grouping role, take its caption's text as its name,
    // and list the caption among its Label relations.
    for (const auto& [group, caption] : groups) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(group);
        QCOMPARE(a->role(), QAccessible::Grouping);
        QCOMPARE(a->text(QAccessible::Name), caption->text());
        const auto labels = a->relations(QAccessible::Label);
        QVERIFY(std::any_of(labels.begin(), labels.end(), [&](const auto& r) { return r.first->object() == caption; }));
        // A radio button's accessible parent must be the group, so that its name is the caption.
        QAccessibleInterface* option = QAccessible::queryAccessibleInterface(group->findChild<QRadioButton*>());
        QCOMPARE(option->parent()->text(QAccessible::Name), caption->text());
    }
}

void TestForm2::opensWithTheSettings_data()
{
    QTest::addColumn<QByteArray>("ini");
    // Option2 and Option6 have no column; the test checks them as the opposites of Option1 and
    // Option7.
    QTest::addColumn<QList<bool>>("checked"); // Option1, Check1, Option3, Option4, Option5, Option7
    QTest::addColumn<QString>("delay");
    QTest::newRow("nothing stored") << QByteArray("[Nastaveni]\n") << QList<bool>{true, true, false, false, true, false}
                                    << "5";
    QTest::newRow("all set") << QByteArray("[Nastaveni]\nUkazokno=1\nUkazhned=0\nZobrM=0\nJazyk=1\nInterval=\"2,5\"\n")
                             << QList<bool>{false, false, true, false, false, true} << "2,5";
    QTest::newRow("digital only, no limit") << QByteArray("[Nastaveni]\nZobrM=1\nInterval=0\n")
                                            << QList<bool>{true, true, false, true, false, false} << "0";
    // Unreadable values fall back to the same state as "nothing stored".
    QTest::newRow("texts the program never writes") << QByteArray("[Nastaveni]\nUkazokno=abc\nUkazhned=abc\nZobrM=x\n")
                                                    << QList<bool>{true, true, false, false, true, false} << "5";
    // Ukazokno=7 unchecks Option1 just as 1 does, while Ukazhned=2 leaves Check1 at its checked
    // default.
    QTest::newRow("Ukazhned out of range") << QByteArray("[Nastaveni]\nUkazokno=7\nUkazhned=2\n")
                                           << QList<bool>{false, true, false, false, true, false} << "5";
}

void TestForm2::opensWithTheSettings()
{
    QFETCH(QByteArray, ini);
    QFETCH(QList<bool>, checked);
    QFETCH(QString, delay);
    Fixture f(ini);
    const Form2Widgets& d = *f.widgets;
    QCOMPARE((QList<bool>{d.Option1->isChecked(), d.Check1->isChecked(), d.Option3->isChecked(), d.Option4->isChecked(),
                          d.Option5->isChecked(), d.Option7->isChecked()}),
             checked);
    // Within each two-option group exactly one option is checked, so each of these mirrors its
    // partner's column.
    QCOMPARE(d.Option2->isChecked(), !checked[0]);
    QCOMPARE(d.Option6->isChecked(), !checked[5]);
    QCOMPARE(d.Text1->text(), delay);
}

void TestForm2::layoutAndTexts()
{
    Fixture f;
    const Form2Widgets& d = *f.widgets;
    QCOMPARE(d.window->windowTitle(), QStringLiteral("Dnivo - nastavení"));
    // The dialog has a fixed size, and the frame's top-left is checked so the position includes
    // the window frame.
    QCOMPARE(d.window->size(), QSize(329, 389));
    QCOMPARE(d.window->frameGeometry().topLeft(), QPoint(270, 201));
    QCOMPARE(d.Label5->text(), QStringLiteral("verze 1.22 build 8"));
    QCOMPARE(d.Label3->text(), QStringLiteral("Dnivo"));
    QCOMPARE(d.Option3->text(), QStringLiteral("pouze ručičkové (analogové) hodiny"));
    QCOMPARE(d.Command1->text(), QStringLiteral("OK"));
    QCOMPARE(d.Command2->text(), QStringLiteral("Storno"));
    QVERIFY(d.Command1->isDefault());
    // Tab order: the triggers, the delay, the start box, the modes, the languages, OK, Storno.
    const QList<QWidget*> order{d.Option1, d.Option2, d.Text1,   d.Check1,   d.Option3, d.Option4,
                                d.Option5, d.Option6, d.Option7, d.Command1, d.Command2};
    QList<QWidget*> chain;
    // The walk follows nextInFocusChain from Option1 and collects only the listed widgets, until
    // all eleven have been seen in first-seen order.
    for (QWidget* w = d.Option1; chain.size() < order.size(); w = w->nextInFocusChain())
        if (order.contains(w))
            chain += w;
    QCOMPARE(chain, order);
    // Options 3–5 and 6–7 sit inside Picture1 and Picture2. Sharing a parent is what makes each
    // set one exclusive group, apart from Option1–2.
    QCOMPARE(d.Option3->parentWidget(), d.Picture1);
    QCOMPARE(d.Option7->parentWidget(), d.Picture2);
}

void TestForm2::delayCheck_data()
{
    // In the rows, a rejected entry turns into a selected "0", so the next digit replaces it. For
    // example, "61" becomes a selected "0", then typing "7" gives an unselected "7".
    QTest::addColumn<QStringList>("keys"); // typed one after the other; "<clear>" empties the box
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selected");
    QTest::newRow("6 then 1 makes 61") << QStringList{"6", "1"} << "0" << true;
    QTest::newRow("and the next digit replaces it") << QStringList{"6", "1", "7"} << "7" << false;
    QTest::newRow("a minus sign") << QStringList{"-"} << "0" << true;
    QTest::newRow("a letter") << QStringList{"4", "x"} << "0" << true;
    QTest::newRow("clearing the box") << QStringList{"<clear>"} << "0" << true;
    QTest::newRow("60") << QStringList{"6", "0"} << "60" << false;
    QTest::newRow("2,5") << QStringList{"2", ",", "5"} << "2,5" << false;
    // "60" and "60,5" are accepted because the row treats 60,5 as rounding to 60, while "61" and
    // "60,6" are rejected.
    QTest::newRow("60,5 rounds to 60") << QStringList{"6", "0", ",", "5"} << "60,5" << false;
    QTest::newRow("60,6 is too long") << QStringList{"6", "0", ",", "6"} << "0" << true;
    // Rounds to 0 s, but is below zero to the timer and to the next start.
    QTest::newRow("a minus before 0,4") << QStringList{"0", ",", "4", "<home>", "-"} << "0" << true;
}

void TestForm2::delayCheck()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, text);
    QFETCH(bool, selected);
    Fixture f;
    QLineEdit* box = f.widgets->Text1;
    // The whole box is selected first, so the first key replaces the shown delay of "5".
    box->setFocus();
    box->selectAll();
    for (const QString& key : keys) {
        if (key == "<clear>")
            QTest::keyClick(box, Qt::Key_Delete);
        else if (key == "<home>")
            QTest::keyClick(box, Qt::Key_Home);
        else
            QTest::keyClicks(box, key);
    }
    QCOMPARE(box->text(), text);
    // selected is true only when the entire text is selected, which is the state the rejection
    // leaves behind.
    QCOMPARE(box->hasSelectedText() && box->selectedText() == box->text(), selected);
}

void TestForm2::okAppliesAndStores()
{
    Fixture f;
    Form2Widgets& d = *f.widgets;
    // Every setting is moved away from its default, so each stored key below shows that it was
    // written.
    d.Option2->setChecked(true);
    d.Text1->selectAll();
    // Typing over the selection replaces the delay with "2,5".
    QTest::keyClicks(d.Text1, QStringLiteral("2,5"));
    d.Check1->setChecked(false);
    d.Option3->setChecked(true);
    d.Option7->setChecked(true);
    QTest::keyClick(d.Text1, Qt::Key_Return); // Enter is OK

    QTRY_VERIFY(f.dialog.isNull());
    QCOMPARE(f.stored("Ukazokno"), QStringLiteral("1"));
    QCOMPARE(f.stored("Interval"), QStringLiteral("2,5"));
    QCOMPARE(f.stored("Ukazhned"), QStringLiteral("0"));
    QCOMPARE(f.stored("Jazyk"), QStringLiteral("1"));
    QCOMPARE(f.stored("ZobrM"), QStringLiteral("0"));
    QCOMPARE(f.stored("MLeft"), QStringLiteral("<none>"));
    // The clock window follows at once.
    const Form1& w = *f.form;
    // A delay of "2,5" seconds becomes a 2500 ms interval on Timer2.
    QCOMPARE(w.Timer2->interval(), 2500);
    // Option3, the analog-only mode, shrinks the window to 184×158, down from the 423×158 seen
    // elsewhere.
    QCOMPARE(Win(w)->size(), QSize(184, 158));
    QVERIFY(WidgetFor<QPushButton>(*w.Command2)->isVisibleTo(Win(*f.form)) &&
            !WidgetFor<QWidget>(*w.Frame2)->isVisibleTo(Win(*f.form)));
    QCOMPARE(w.Jazyk, qint16(1));
    // Timer1_Timer is run by hand to refresh today's name. With Jazyk 1 on the fixed date it reads
    // "Lucia".
    f.form->Timer1_Timer();
    QCOMPARE(WidgetFor<QLabel>(*w.l_today)->text(), QStringLiteral("Lucia"));
}

void TestForm2::okWithZeroDelayKeepsTheWindowUp()
{
    // The file starts with a fractional delay. Typing "0" replaces it, and the result is checked
    // both on Timer2 and in the file.
    Fixture f("[Nastaveni]\nInterval=0.3\n");
    f.widgets->Text1->setText(QStringLiteral("0"));
    QTest::mouseClick(f.widgets->Command1, Qt::LeftButton);
    // ShowClockWindow runs the path that would start the hide delay. With a delay of 0, Timer2
    // stays enabled but does not count, so after 600 ms the window is still up.
    f.form->ShowClockWindow();
    QVERIFY(f.form->Timer2->enabled() && !TimerOf(f.form->Timer2).isCounting());
    QTest::qWait(600);
    QVERIFY(Win(*f.form)->isVisible());
    QCOMPARE(f.stored("Interval"), QStringLiteral("0"));
}

void TestForm2::okKeepsTheWindowOnScreen()
{
    // Positions in the file and in window->left() are in units of 15 per screen pixel.
    const int screenTwips = QGuiApplication::primaryScreen()->geometry().width() * 15;
    // MLeft is placed near the right edge of the screen, so widening the window would push it off
    // the screen.
    Fixture f("[Nastaveni]\nZobrM=0\nMLeft=" + QByteArray::number(screenTwips - 2765) + "\n");
    f.widgets->Option5->setChecked(true);
    QTest::mouseClick(f.widgets->Command1, Qt::LeftButton);
    // Option5 gives the 423-pixel width, which is 423 × 15 = 6345 units.
    QCOMPARE(Win(*f.form)->size(), QSize(423, 158));
    // The left edge moves to screen width minus 6345, so the window's right edge lands exactly on
    // the screen's right edge.
    QCOMPARE(f.form->window->left(), float(screenTwips - 6345));
    // The height is 158 pixels × 15 = 2370.
    QCOMPARE(f.form->window->height(), 2370.0f);
}

// Four ways of leaving without OK, each handled by a branch in the test.
void TestForm2::discardingStoresNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Storno") << "storno";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close box") << "close";
    QTest::newRow("Enter on Storno") << "enter on storno";
}

void TestForm2::discardingStoresNothing()
{
    QFETCH(QString, way);
    Fixture f;
    // The file's raw bytes are kept, to prove that nothing was written on any discard path.
    const QByteArray before = f.temp.fileContent();
    Form2Widgets& d = *f.widgets;
    // Settings are changed first, so a discard that wrongly applied them would show in the file or
    // the window.
    d.Option2->setChecked(true);
    d.Text1->setText(QStringLiteral("9"));
    d.Option4->setChecked(true);
    d.Option7->setChecked(true);
    if (way == "storno")
        QTest::mouseClick(d.Command2, Qt::LeftButton);
    else if (way == "escape")
        QTest::keyClick(d.Option4, Qt::Key_Escape);
    else if (way == "enter on storno") {
        d.Command2->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d.Command2, Qt::Key_Return);
    } else
        d.window->close();
    QTRY_VERIFY(f.dialog.isNull());
    QCOMPARE(f.temp.fileContent(), before);
    // The clock window keeps its defaults: 423×158, a 5000 ms interval and Jazyk 0.
    QCOMPARE(Win(*f.form)->size(), QSize(423, 158));
    QCOMPARE(f.form->Timer2->interval(), 5000);
    QCOMPARE(f.form->Jazyk, qint16(0));
}

void TestForm2::oneDialogAtATime()
{
    Fixture f;
    f.widgets->Text1->setText(QStringLiteral("7"));
    // A second menu click while the dialog is open must reuse it: same QDialog, the typed "7"
    // kept, and only one child dialog named "Form2".
    f.form->mnuSetup_Click();
    QCOMPARE(WidgetFor<QDialog>(*f.form->form2->window), f.dialog.data());
    QCOMPARE(f.widgets->Text1->text(), QStringLiteral("7"));
    QCOMPARE(Win(*f.form)->findChildren<QDialog*>(QStringLiteral("Form2")).size(), 1);
    QCOMPARE(f.dialog->parentWidget(), Win(*f.form));
    // The dialog belongs to the clock window and stays above other windows.
    QVERIFY(f.dialog->windowFlags() & Qt::WindowStaysOnTopHint);
}

QTEST_MAIN(TestForm2)
#include "test_form2.moc"
