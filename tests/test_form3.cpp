/*
 * Tests the date/name lookup dialog and the date parser behind it. The parser is checked directly:
 * it turns typed text into a date, with the field order taken from a Qt locale and a missing year
 * filled from today. Dialog builds Form3 on its own, with callbacks that read a fixed clock and a
 * changeable jazyk, so the tests type into the box and read the two answer lines after each
 * change. An Unload hook resets the form, which lets tests see when closing destroys the dialog.
 * The last test opens the dialog through the clock window's menu and checks that it is centred and
 * reused.
 */
#include "assets/assets.h"
#include "forms/form1.h"
#include "forms/form3.h"
#include "core/lookup.h"
#include "forms.h"
#include "core/convert.h"
#include "platform/linux/qt_core.h"
#include "platform/linux/qt_texts.h"
#include "support.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// Today is 13 December 2026. A date without a year takes 2026, and day distances are counted from
// here: 24.12 is "za 11 dní".
const QDate kToday(2026, 12, 13);

struct Dialog {
    // clock is declared before form, so it is built first. The lambdas read clock and jazyk at
    // each call, so changing jazyk between keystrokes takes effect.
    Dialog()
        : clock(QDateTime(kToday, QTime(10, 0))),
          form(std::make_unique<Form3>(
              ui::SystemToolkit(), nullptr, [this] { return DateOf(clock.now()); }, [this] { return jazyk; })),
          window(WidgetFor<QDialog>(*form->window)), Label1(WidgetFor<QLabel>(*form->Label1)),
          Text1(WidgetFor<QLineEdit>(*form->Text1)), Image2(WidgetFor<QLabel>(*form->Image2)),
          Label2(WidgetFor<QLabel>(*form->Label2)), Image1(WidgetFor<QLabel>(*form->Image1)),
          Label3(WidgetFor<QLabel>(*form->Label3)), Command1(WidgetFor<QPushButton>(*form->Command1))
    {
        // Closing unloads the form by resetting form. That destroys the QDialog, and the window
        // QPointer becomes null.
        form->window->Unload = [this] { form.reset(); };
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    void type(const QString& text) { QTest::keyClicks(Text1, text); }
    // Label2 holds the name/date line and Label3 the weekday and distance line; both show "---"
    // when there is no answer.
    QStringList lines() const { return {Label2->text(), Label3->text()}; }

    // 0 gives the Czech calendar spellings and 1 the Slovak ones, as
    // calendarFollowsJazykAtEachChange shows.
    qint16 jazyk = 0;
    FixedClock clock;
    std::unique_ptr<Form3> form;
    // Its widgets.
    const QPointer<QDialog> window;
    QLabel* const Label1;
    QLineEdit* const Text1;
    QLabel* const Image2;
    QLabel* const Label2;
    QLabel* const Image1;
    QLabel* const Label3;
    QPushButton* const Command1;
};

} // namespace

class TestForm3 : public QObject {
    Q_OBJECT
private slots:
    void dateReader_data();
    void dateReader();
    void opensEmptyWithTheFocus();
    void faceHasOneBlueEye();
    void toolkitTextsAreCzech();
    void answers_data();
    void answers();
    void unknownNameKeepsTheLines();
    void calendarFollowsJazykAtEachChange();
    void focusSelectsTheText();
    void enterAndEscapeClose_data();
    void enterAndEscapeClose();
    void menuOpensOneDialog();
};

void TestForm3::dateReader_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    // As the rows show, two-digit years 00–29 map to 20xx and 30–99 to 19xx ("24.12.30" gives
    // 1930), years outside 100–9999 are rejected, and en_US reads the month first, so "24/12"
    // fails there.
    QTest::addColumn<QDate>("date"); // null: not a date

    const struct {
        const char* locale;
        const char* text;
        QDate date;
    } rows[] = {
        {"cs_CZ", "24.12.2004", {2004, 12, 24}},
        {"cs_CZ", "24.12", {2026, 12, 24}},
        {"cs_CZ", "24/12", {2026, 12, 24}},
        {"cs_CZ", "24-12-2004", {2004, 12, 24}},
        {"cs_CZ", "1.3.2004", {2004, 3, 1}},
        {"cs_CZ", "01.03.", {}}, // the final separator is the lookup's to cut
        {"cs_CZ", " 24. 12. ", {}},
        {"cs_CZ", "24. 12", {2026, 12, 24}},
        {"cs_CZ", "29.2.2024", {2024, 2, 29}},
        {"cs_CZ", "29.2.2023", {}},
        {"cs_CZ", "31.2", {}},
        {"cs_CZ", "31.4", {}},
        {"cs_CZ", "0.1", {}},
        {"cs_CZ", "1.13", {}},
        {"cs_CZ", "24.12.04", {2004, 12, 24}},
        {"cs_CZ", "24.12.29", {2029, 12, 24}},
        {"cs_CZ", "24.12.30", {1930, 12, 24}},
        {"cs_CZ", "1.1.100", {100, 1, 1}},
        {"cs_CZ", "1.1.099", {}},
        {"cs_CZ", "31.12.9999", {9999, 12, 31}},
        {"cs_CZ", "1.1.10000", {}},
        {"cs_CZ", "123.1", {}},
        {"cs_CZ", "24..12", {}},
        {"cs_CZ", "1.2.3.4", {}},
        {"cs_CZ", "24", {}},
        {"cs_CZ", "Adam", {}},
        {"cs_CZ", "2x.12", {}},
        {"cs_CZ", "24.12.2004 10:00", {}},
        {"en_US", "12/24", {2026, 12, 24}},
        {"en_US", "12/24/2004", {2004, 12, 24}},
        {"en_US", "24/12", {}},
        {"en_US", "2/29/2023", {}},
        {"sv_SE", "2004-12-24", {2004, 12, 24}},
        {"sv_SE", "12-24", {2026, 12, 24}},
    };
    // Each row is named by its locale and text, so a failure points at the exact input.
    for (const auto& row : rows)
        QTest::addRow("%s %s", row.locale, row.text) << row.locale << row.text << row.date;
}

void TestForm3::dateReader()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    // Qt's own locales give the order of the fields.
    const auto read = TextToDate(ToU16String(text), ToYearMonthDay(kToday), LocaleFactsOf(QLocale(locale)));
    QCOMPARE(read ? ToQDate(*read) : QDate(), date);
}

void TestForm3::opensEmptyWithTheFocus()
{
    Dialog d;
    QCOMPARE(d.window->windowTitle(), QStringLiteral("Datum / jméno"));
    QCOMPARE(d.window->size(), QSize(329, 155));
    QVERIFY(d.Text1->text().isEmpty());
    // The box has focus on opening, so the user can type straight away.
    QCOMPARE(QApplication::focusWidget(), d.Text1);
    QCOMPARE(d.lines(), (QStringList{"---", "---"}));
    QCOMPARE(d.Label1->text(), QStringLiteral("Datum / jméno:"));
    QCOMPARE(d.Command1->text(), QStringLiteral("Zavřít"));
    QVERIFY(d.Command1->isDefault());
    QVERIFY(!d.Image1->pixmap().isNull() && !d.Image2->pixmap().isNull());
    QCOMPARE(QAccessible::queryAccessibleInterface(d.Text1)->text(QAccessible::Name), QStringLiteral("Datum / jméno:"));
}

void TestForm3::faceHasOneBlueEye()
{
    // The icon is 16×16 pixels. Bluish, non-transparent pixels are gathered by their leftmost and
    // rightmost columns.
    const QImage face = FaceIcon().toImage();
    QCOMPARE(face.size(), QSize(16, 16));
    // The blue pixels form one eye: no two of them lie more than two columns apart.
    int left = 16, right = -1;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QColor c = face.pixelColor(x, y);
            if (c.alpha() > 0 && c.blue() > 150 && c.red() < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    // At least one blue pixel must exist; otherwise left would stay at 16 and right at −1.
    QVERIFY(right >= 0);
    QVERIFY2(right - left <= 2, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
}

void TestForm3::toolkitTextsAreCzech()
{
    // The Czech Qt texts must be loaded before the menu is built, since the menu takes its texts
    // when created.
    QVERIFY(LoadQtCzechTexts());
    Dialog d;
    // The text box's own context menu.
    std::unique_ptr<QMenu> menu(d.Text1->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts += action->text().section(u'\t', 0, 0); // without the shortcut
    QVERIFY2(!texts.contains(QStringLiteral("&Undo")) && !texts.contains(QStringLiteral("&Paste")),
             qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(QStringLiteral("&Vložit")), qPrintable(texts.join(u'|')));
}

void TestForm3::answers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("lines");
    const QString christmasEve = QStringLiteral("Adam a Eva, Štědrý den");
    // Two letters give no answer yet, while "Adam" and lowercase "eva" both find Christmas Eve.
    QTest::newRow("two letters") << "Ad" << QStringList{"---", "---"};
    QTest::newRow("a name") << "Adam"
                            << QStringList{christmasEve + " slaví 24.12.", "čtvrtek, 24.12.2026  (za 11 dní)"};
    QTest::newRow("a name, lower case") << "eva"
                                        << QStringList{christmasEve + " slaví 24.12.",
                                                       "čtvrtek, 24.12.2026  (za 11 dní)"};
    // Karina's day, 2.1, has already passed in 2026, so the next one falls in 2027: 18 days left
    // in December plus 2 gives 20.
    QTest::newRow("a name next year") << "Karina" << QStringList{"Karina slaví 2.1.", "sobota, 2.1.2027  (za 20 dní)"};
    QTest::newRow("a name today") << "Lucie" << QStringList{"Lucie slaví 13.12.", "neděle, 13.12.2026  (dnes)"};
    QTest::newRow("date with a final stop")
        << "24.12." << QStringList{"24.12. slaví " + christmasEve, "čtvrtek, 24.12.2026  (za 11 dní)"};
    QTest::newRow("date") << "24.12" << QStringList{"24.12. slaví " + christmasEve, "čtvrtek, 24.12.2026  (za 11 dní)"};
    // From 24.12.2004 to 13.12.2026 is 8024 days back, shown as "před 8024 dny".
    QTest::newRow("date with a year") << "24.12.2004"
                                      << QStringList{"24.12. slaví " + christmasEve,
                                                     "pátek, 24.12.2004  (před 8024 dny)"};
    QTest::newRow("date with a final slash")
        << "24/12/" << QStringList{"24.12. slaví " + christmasEve, "čtvrtek, 24.12.2026  (za 11 dní)"};
    QTest::newRow("today") << "13.12." << QStringList{"13.12. slaví Lucie", "neděle, 13.12.2026  (dnes)"};
    QTest::newRow("yesterday") << "12.12." << QStringList{"12.12. slaví Simona", "sobota, 12.12.2026  (před 1 dny)"};
    QTest::newRow("tomorrow") << "14.12." << QStringList{"14.12. slaví Lýdie", "pondělí, 14.12.2026  (za 1 dní)"};
    // "31.2." is neither a real day nor a held name, so both lines stay "---".
    QTest::newRow("not a day: a name not held") << "31.2." << QStringList{"---", "---"};
}

void TestForm3::answers()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, lines);
    Dialog d;
    d.type(typed);
    QCOMPARE(d.lines(), lines);
    QCOMPARE(d.Text1->text(), typed); // the box keeps what was typed
}

// Text that matches nothing leaves the last answer in place, both after an extra "x" and after
// "Adam.".
void TestForm3::unknownNameKeepsTheLines()
{
    Dialog d;
    d.type(QStringLiteral("Adam"));
    const QStringList adam = d.lines();
    d.type(QStringLiteral("x"));
    QCOMPARE(d.lines(), adam);
    QTest::keyClick(d.Text1, Qt::Key_Backspace);
    d.type(QStringLiteral("."));
    QCOMPARE(d.Text1->text(), QStringLiteral("Adam."));
    QCOMPARE(d.lines(), adam);
}

// The language is read at each change of the text, so the lines change only when something is
// typed.
void TestForm3::calendarFollowsJazykAtEachChange()
{
    Dialog d;
    d.jazyk = 1;
    d.type(QStringLiteral("Adam"));
    QCOMPARE(d.Label2->text(), QStringLiteral("Adam a Eva, Štedrý deň slaví 24.12."));
    d.type(QStringLiteral("x"));
    QTest::keyClick(d.Text1, Qt::Key_Backspace); // back to "Adam", now in Czech
    d.jazyk = 0;
    d.type(QStringLiteral("x"));
    QTest::keyClick(d.Text1, Qt::Key_Backspace);
    QCOMPARE(d.Label2->text(), QStringLiteral("Adam a Eva, Štědrý den slaví 24.12."));
    d.Text1->setText(QStringLiteral("Pavol"));
    // "Pavol" is not in the Czech calendar, so the earlier lines stay.
    QCOMPARE(d.Label2->text(), QStringLiteral("Adam a Eva, Štědrý den slaví 24.12.")); // not Czech
    d.jazyk = 1;
    d.Text1->setText(QStringLiteral("pavol"));
    // In the Slovak calendar "pavol" matches 29.6, which has passed in 2026. The next one is
    // 29.6.2027, 198 days away: 18 days left in December plus the 180 days from January to 29
    // June.
    QCOMPARE(d.lines(), (QStringList{"Peter/Petra/Pavol slaví 29.6.", "úterý, 29.6.2027  (za 198 dní)"}));
}

void TestForm3::focusSelectsTheText()
{
    Dialog d;
    d.type(QStringLiteral("Adam"));
    d.Command1->setFocus();
    // Taking focus by mouse selects the whole text, so typing "Eva" replaces "Adam".
    d.Text1->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(d.Text1->selectedText(), QStringLiteral("Adam"));
    d.type(QStringLiteral("Eva"));
    QCOMPARE(d.Text1->text(), QStringLiteral("Eva"));
}

void TestForm3::enterAndEscapeClose_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestForm3::enterAndEscapeClose()
{
    QFETCH(int, key);
    Dialog d;
    d.type(QStringLiteral("Adam"));
    QTest::keyClick(d.Text1, Qt::Key(key));
    // The window hides at once, but the form is destroyed later, so the test polls for it.
    QVERIFY(!d.window->isVisible());
    QTRY_VERIFY(!d.form); // unloaded: the next opening starts empty
    QVERIFY(d.window.isNull());
}

void TestForm3::menuOpensOneDialog()
{
    TempSettings temp;
    temp.writeFile("[Nastaveni]\nInterval=0\n");
    FixedClock clock(QDateTime(kToday, QTime(10, 0)));
    const auto store = temp.open();
    Form1 form(ui::SystemToolkit(), *store, clock);
    form.Form_Load();

    form.mnuDateName_Click();
    // The first menu click creates form3, held by the clock window.
    Form3* const first = form.form3.get();
    QVERIFY(first);
    QDialog* const window = WidgetFor<QDialog>(*first->window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->parentWidget(), Win(form));
    QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred as the user sees it: the frame included.
    QVERIFY(window->frameGeometry() != window->geometry());
    const QPoint offCentre = window->frameGeometry().center() - screen.center();
    // One pixel either way is allowed for rounding when the sizes are odd.
    QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1, qPrintable(QString::number(offCentre.y())));
    QTest::keyClicks(WidgetFor<QLineEdit>(*first->Text1), QStringLiteral("Adam"));
    const QPoint moved = window->pos() + QPoint(20, 10);
    window->move(moved);

    // A second click must reuse the same form, keep the typed text and leave the position the user
    // chose.
    form.mnuDateName_Click();
    QCOMPARE(form.form3.get(), first);
    QCOMPARE(WidgetFor<QLineEdit>(*first->Text1)->text(), QStringLiteral("Adam"));
    QCOMPARE(window->pos(), moved); // it keeps its own place
    QCOMPARE(Win(form)->findChildren<QDialog*>(QStringLiteral("Form3")).size(), 1);
}

QTEST_MAIN(TestForm3)
#include "test_form3.moc"
