/*
 * Shows the settings dialog, fills it from the stored settings and from the clock window, and on
 * OK applies the choices to the clock window through SettingsTarget and stores them. The controls
 * are placed in twips inside one frame, and each of the three option sets forms an OptionGroup for
 * arrow keys and Tab. The constructor builds and wires everything and then calls Form_Load, whose
 * setting of the delay text runs Text1_Change. Storno, Escape and the close box only close the
 * dialog, and closing deletes it.
 */
#include "form2.h"

#include "app/settings.h"
#include "app/version.h"
#include "dialogs/widgets.h"
#include "platform/convert.h"
#include "platform/linux/qt_core.h"
#include "platform/settings_store.h"
#include "platform/window.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A grey dividing line from (left, y) to (right, y).
void line(QWidget* parent, int left, int right, int y)
{
    auto* widget = new QWidget(parent);
    // The line is one pixel high, and the width gets one extra pixel so that it reaches the right
    // end point as well.
    widget->setGeometry(TwipsToPixels(left), TwipsToPixels(y), TwipsToPixels(right - left) + 1, 1);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    widget->setPalette(palette);
}

// Builds a captioned control of type W from UTF-8 text and places it in twips.
template <typename W> W* control(QWidget* parent, const char* text, int left, int top, int width, int height)
{
    return placed(new W(QString::fromUtf8(text), parent), left, top, width, height);
}

QWidget* container(QWidget* parent, int left, int top, int width, int height)
{
    return placed(new QWidget(parent), left, top, width, height);
}

} // namespace

Form2::Form2(QWidget* owner, SettingsTarget& target, SettingsStore& settings)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      Frame1(DialogFrame(this, 4935, 5295)),
      Option1(
          control<QRadioButton>(Frame1, "ukázat při přejetí myší přes ikonu na hlavním panelu", 240, 240, 4575, 375)),
      Option2(control<QRadioButton>(Frame1, "zobrazit po kliknutí na ikonu v hlavním panelu", 240, 600, 4575, 375)),
      Label1(control<QLabel>(Frame1, "doba zobrazení v sekundách:", 240, 1200, 2655, 255)),
      Text1(placed(new SelectingLineEdit(QStringLiteral("5"), Frame1), 3000, 1155, 855, 315)),
      Label2(control<QLabel>(Frame1,
                             "(nula znamená bez časového limitu, okno pak lze zavřít křížkem nebo stiskem Escape)", 240,
                             1560, 3975, 495)),
      Check1(
          control<QCheckBox>(Frame1, "ukázat při spuštění programu (resp. po startu Windows)", 240, 2160, 4575, 255)),
      Label4(control<QLabel>(Frame1, "V hlavním okně zobrazovat:", 240, 2640, 4335, 255)),
      Picture1(container(Frame1, 240, 2880, 4575, 1095)),
      Option3(control<QRadioButton>(Picture1, "pouze ručičkové (analogové) hodiny", 120, 0, 3615, 375)),
      Option4(control<QRadioButton>(Picture1, "pouze digitální hodiny s dalšími informacemi", 120, 360, 3615, 375)),
      Option5(control<QRadioButton>(Picture1, "obojí", 120, 720, 3615, 375)),
      Label6(control<QLabel>(Frame1, "Jazyk kalendáře:", 240, 4200, 4335, 255)),
      Picture2(container(Frame1, 240, 4440, 4455, 375)),
      Option6(control<QRadioButton>(Picture2, "Čeština", 120, 0, 1695, 375)),
      Option7(control<QRadioButton>(Picture2, "Slovenčina", 1800, 0, 1695, 375)),
      Label5(control<QLabel>(Frame1, "", 120, 4980, 2055, 255)),
      Label3(control<QLabel>(Frame1, "Dnivo", 2280, 4980, 2535, 255)),
      Command1(control<QPushButton>(this, "OK", 2280, 5400, 1215, 375)),
      Command2(control<QPushButton>(this, "Storno", 3600, 5400, 1215, 375)), target_(target), settings_(settings)
{
    setFont(DialogFont());
    // Five dividing lines run across the frame between its sections.
    for (int y : {1020, 2040, 2520, 4080, 4920})
        line(Frame1, 120, 4800, y);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Enter presses the command button that has the focus; OK only while neither has it.
    Command1->setDefault(true);
    Command1->setAutoDefault(true);
    Command2->setAutoDefault(true);
    // The groups are children of the dialog and are deleted with it.
    new OptionGroup(this, {Option1, Option2});
    new OptionGroup(this, {Option3, Option4, Option5});
    new OptionGroup(this, {Option6, Option7});
    Label1->setBuddy(Text1);
    // The captions name their groups of options, for screen readers too.
    Label4->setBuddy(Picture1);
    Label6->setBuddy(Picture2);
    SetControlRole(Picture1, ControlRole::Group);
    SetControlRole(Picture2, ControlRole::Group);
    // These are only defaults, which Form_Load replaces from the stored settings.
    Option1->setChecked(true);
    Check1->setChecked(true);

    QWidget* order[] = {Option1, Option2, Text1,   Check1,   Option3, Option4,
                        Option5, Option6, Option7, Command1, Command2};
    // Chains the tab order in pairs, Option1 before Option2 and so on, through to Storno.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    setWindowTitle(QStringLiteral("Dnivo - nastavení"));
    // Closing deletes the dialog, so no pointer to it stays usable after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsToPixels(4935), TwipsToPixels(5835));
    // The dialog gets a fixed place in twips on the screen, not centred on its owner.
    move(TwipsToPixels(4050), TwipsToPixels(3015));

    connect(Text1, &QLineEdit::textChanged, this, &Form2::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
    // Runs last, after the signals are connected, so the delay text it sets already passes through
    // Text1_Change.
    Form_Load();
}

void Form2::Form_Load()
{
    Label5->setText(QStringLiteral("verze %1.%2 build %3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
    (Nastaveni::ReadUkazokno(settings_) == 0 ? Option1 : Option2)->setChecked(true);
    // The delay comes from the clock window's timer, not from the stored text: for example, 5000
    // ms gives the number 5.
    Text1->setText(ToQString(NumberToText(float(target_.autoHideMs() / 1000.0))));
    Check1->setChecked(Nastaveni::ReadUkazhnedTicked(settings_));
    const QString mode = Nastaveni::ReadZobrM(settings_);
    (mode == QLatin1String("0") ? Option3 : mode == QLatin1String("1") ? Option4 : Option5)->setChecked(true);
    (target_.language() == 1 ? Option7 : Option6)->setChecked(true);
}

void Form2::Text1_Change()
{
    // Not below zero: "-0,4" rounds to 0 s here but is -400 ms to the timer and to the
    // next start, which would disagree on what it means.
    const auto seconds = TextToNumber(ToU16String(Text1->text()));
    // For example, "60,4" rounds to 60 and stays, while "60,6" rounds to 61 and is replaced; text
    // that is not a number, such as an empty box, is replaced too.
    if (seconds && *seconds >= 0 && RoundHalfEven(*seconds) <= 60)
        return;
    // Anything else becomes 0, selected, so that the next key typed replaces it.
    Text1->setText(QStringLiteral("0"));
    Text1->selectAll();
}

void Form2::Command1_Click()
{
    // The choices take effect at once and are stored in one save: all of them or none.
    const QString interval = Text1->text();
    // For example, "2,5" gives 2500 ms, and text that does not read as a number gives 0.
    target_.setAutoHideMs(int(RoundHalfEven(TextToNumber(ToU16String(interval)).value_or(0) * 1000.0)));
    const qint16 jazyk = Option7->isChecked() ? 1 : 0;
    target_.setLanguage(jazyk);
    const QString mode = Option3->isChecked()   ? QStringLiteral("0")
                         : Option4->isChecked() ? QStringLiteral("1")
                                                : QStringLiteral("2");
    target_.applyDisplayMode(mode);
    // The interval is stored as the typed text in seconds, not in milliseconds; the trigger and
    // the start flag are only stored and are not applied to the clock window here.
    settings_.write({{Nastaveni::Ukazokno, Option1->isChecked() ? QStringLiteral("0") : QStringLiteral("1")},
                     {Nastaveni::Interval, interval},
                     {Nastaveni::Ukazhned, Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
                     {Nastaveni::Jazyk, QString::number(jazyk)},
                     {Nastaveni::ZobrM, mode}});
    // Closes the dialog, which then deletes itself.
    QDialog::accept();
}

void Form2::Command2_Click()
{
    // Nothing is applied or stored.
    QDialog::reject();
}

void Form2::reject()
{
    // Escape and the close box are Storno.
    Command2_Click();
}

void Form2::showEvent(QShowEvent* event)
{
    // The window styles are set again at each show, before the base class shows the dialog.
    MarkTopmostToolWindow(this);
    AllowOnlyMoveAndClose(this);
    QDialog::showEvent(event);
}
