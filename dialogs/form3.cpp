#include "form3.h"

#include "assets/assets.h"
#include "dialogs/lookup.h"
#include "dialogs/widgets.h"
#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/linux/qt_core.h"
#include "platform/window.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

QLabel* picture(QWidget* parent, int left, int top, const QPixmap& pixmap)
{
    auto* label = placed(new QLabel(parent), left, top, 240, 240);
    label->setPixmap(pixmap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

Form3::Form3(QWidget* owner, const Clock& clock, std::function<qint16()> jazyk)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      Frame1(DialogFrame(this, 4935, 2295)),
      Label1(placed(new QLabel(QStringLiteral("Datum / jméno:"), Frame1), 120, 360, 1455, 255)),
      Text1(placed(new SelectingLineEdit(Frame1), 1680, 320, 2895, 315)), Image2(picture(Frame1, 120, 840, FaceIcon())),
      Label2(placed(new QLabel(Frame1), 480, 840, 4335, 375)), Image1(picture(Frame1, 120, 1200, CalendarIcon())),
      Label3(placed(new QLabel(Frame1), 480, 1200, 4335, 375)),
      Command1(placed(new QPushButton(QStringLiteral("Zavřít"), this), 1800, 1800, 1335, 375)), clock_(clock),
      jazyk_(std::move(jazyk))
{
    setFont(DialogFont());
    Label2->setFont(DialogFont(true));
    for (QLabel* label : {Label2, Label3})
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Command1->setDefault(true);
    Command1->setAutoDefault(false);
    Command1->raise();
    setTabOrder(Text1, Command1);
    Label1->setBuddy(Text1);

    setWindowTitle(QStringLiteral("Datum / jméno"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsToPixels(4935), TwipsToPixels(2325));
    centreOnScreen();

    connect(Text1, &QLineEdit::textChanged, this, &Form3::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    Text1->setFocus();
    Form_Load();
}

void Form3::centreOnScreen()
{
    // The window as the user sees it, frame included, once the window manager has framed it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        const QSize f = frameGeometry().size();
        move(s.x() + (s.width() - f.width()) / 2, s.y() + (s.height() - f.height()) / 2);
    }
}

void Form3::centreOnceFramed()
{
    // The frame is known once the window manager has framed the window (later than the
    // first show on X11); from then on the window keeps whatever place it is given.
    if (framed_ || !isVisible() || frameGeometry().size() == size())
        return;
    framed_ = true;
    centreOnScreen();
}

void Form3::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    centreOnceFramed();
}

void Form3::Form_Load()
{
    Text1_Change();
}

void Form3::Text1_Change()
{
    const auto answer = Lookup(ToU16String(Text1->text()), ToYearMonthDay(clock_.now().date()), jazyk_());
    if (!answer)
        return; // a name the calendar does not hold: the lines keep what they showed
    Label2->setText(ToQString(answer->line1));
    Label3->setText(ToQString(answer->line2));
}

void Form3::Command1_Click()
{
    // Closes and, by WA_DeleteOnClose, unloads the dialog.
    QDialog::reject();
}

void Form3::reject()
{
    Command1_Click();
}

void Form3::showEvent(QShowEvent* event)
{
    MarkTopmostToolWindow(this);
    AllowOnlyMoveAndClose(this);
    QDialog::showEvent(event);
    centreOnceFramed();
}
