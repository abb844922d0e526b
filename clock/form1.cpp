#include "form1.h"

#include "app/settings.h"
#include "app/stored_settings.h"
#include "assets/assets.h"
#include "calendar/namedays.h"
#include "clock/controls.h"
#include "clock/face.h"
#include "clock/face_texts.h"
#include "clock/layout.h"
#include "dialogs/form3.h"
#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/linux/qt_core.h"
#include "platform/linux/toolkit.h"
#include "platform/session.h"
#include "platform/settings_store.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "tray/tray_menu.h"
#include "tray/tray_record.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <limits>

namespace {

constexpr int kBorderPx = 3; // the fixed dialog frame, drawn by the window itself

QRect twipsRect(const QRect& twips)
{
    return {TwipsToPixels(twips.x()), TwipsToPixels(twips.y()), TwipsToPixels(twips.width()),
            TwipsToPixels(twips.height())};
}

// Arial at a size in points, as pixels at 96 dots per inch so that the face looks the
// same whatever DPI the display reports.
QFont arial(double points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(int(RoundHalfEven(points * 96.0 / 72.0)));
    font.setBold(bold);
    // Digits, dates and Czech or Slovak words in composed letters need no OpenType shaping;
    // skipping it spares HarfBuzz's tables for both weights (0.8 MB). Scripts that need
    // shaping are shaped all the same.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QLabel* makeLabel(QWidget* frame, const QRect& twips, double points, bool bold, const QColor& colour,
                  const QString& text)
{
    auto* label = new QLabel(text, frame);
    label->setGeometry(twipsRect(twips));
    // Text at the top of its box, centred across: the box heights are laid out for that.
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(arial(points, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QPushButton* makeCloseButton(QWidget* frame, int left, int top)
{
    auto* button = new QPushButton(QStringLiteral("X"), frame);
    button->setGeometry(twipsRect({left, top, 255, 255}));
    button->setFont(arial(8.25, true));
    button->setToolTip(QStringLiteral("Zavřít"));
    button->setAccessibleName(QStringLiteral("Zavřít"));
    return button;
}

void setTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

// The window system places windows in whole pixels: the place read back is whole pixels too.
float wholePixels(float twips)
{
    return float(TwipsToPixels(twips)) * 15.0f;
}

QColor buttonText()
{
    return QPalette().color(QPalette::ButtonText);
}

} // namespace

Form1::Form1(SettingsStore& settings, const Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), client(new QWidget(this)),
      Picture2(new TitleStrip(StripPixmap(), client)), Frame1(new Frame(client)), Frame2(new Frame(client)),
      Picture1(new DialPicture(DialPixmap(), Frame1)), Command1(makeCloseButton(Frame2, 3300, 140)),
      Command2(makeCloseButton(Frame1, 1980, 140)),
      l_time(makeLabel(Frame2, {120, 360, 3375, 495}, 21.75, false, Qt::black, QStringLiteral("12:00:30"))),
      l_date(makeLabel(Frame2, {120, 840, 3375, 495}, 15.75, false, Qt::black, QStringLiteral("4.5.2002"))),
      l_day(makeLabel(Frame2, {120, 1200, 3375, 375}, 9.75, true, QColor(0, 0, 128), QStringLiteral("sobota"))),
      l_today(makeLabel(Frame2, {-120, 1560, 3855, 255}, 9.75, true, buttonText(), QStringLiteral("Květoslav"))),
      l_tomm(makeLabel(Frame2, {0, 1800, 3615, 255}, 9.0, false, buttonText(), QStringLiteral("zítra: Klaudie"))),
      Timer1(new Timer(125, true, this)), Timer2(new Timer(5000, false, this)), Timer3(new Timer(5000, true, this)),
      nr(DayIcons()), EndProcess([] { EndProcessNow(); }), settings_(settings), clock_(clock)
{
    setWindowTitle(QStringLiteral("Dnivo"));
    SetControlRole(this, ControlRole::Window);
    setWindowIcon(AppIcon());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackColour);
    setPalette(palette);
    setAutoFillBackground(true);

    Picture2->move(0, TwipsToPixels(30));
    Frame1->resize(TwipsToPixels(2295), TwipsToPixels(2340));
    Frame2->resize(TwipsToPixels(3615), TwipsToPixels(2340));
    Picture1->move(TwipsToPixels(60), TwipsToPixels(160));
    Picture2->raise();
    // The time changes every second and a label repaints its contents' box: kept clear of the
    // close button that the label's box overlaps, the button is not repainted with it. The
    // text stays centred where it was.
    const int overlap = l_time->geometry().right() - Command1->geometry().left() + 1;
    if (overlap > 0)
        l_time->setContentsMargins(overlap, 0, overlap, 0);

    connect(Timer1, &Timer::fired, this, &Form1::Timer1_Timer);
    connect(Timer2, &Timer::fired, this, &Form1::Timer2_Timer);
    connect(Timer3, &Timer::fired, this, &Form1::Timer3_Timer);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    // The strip reports screen positions; its handlers take twips from its corner.
    const auto inStrip = [this](void (Form1::*handler)(int, int, float, float)) {
        return [this, handler](int button, int shift, QPointF global) {
            const QPointF at = stripTwips(global);
            (this->*handler)(button, shift, float(at.x()), float(at.y()));
        };
    };
    // A drag starts from where the window really is.
    connect(Picture2, &TitleStrip::MouseDown, this, &Form1::adoptRealPlace);
    connect(Picture2, &TitleStrip::MouseDown, this, inStrip(&Form1::Picture2_MouseDown));
    connect(Picture2, &TitleStrip::MouseMove, this, inStrip(&Form1::Picture2_MouseMove));
    connect(Picture2, &TitleStrip::MouseUp, this, inStrip(&Form1::Picture2_MouseUp));
    // Pointer moves over the bare margins reach the same handler as the tray's messages.
    setMouseTracking(true);
    client->setMouseTracking(true);

    ApplyLayout(QStringLiteral("2"));
    setHeight(float(kWindowHeightTwips));
}

Form1::~Form1() = default;

TrayMenu* Form1::sysmnu()
{
    if (!sysmnu_) {
        sysmnu_ = new TrayMenu(this);
        connect(sysmnu_->mnuShow, &QAction::triggered, this, &Form1::mnuShow_Click);
        connect(sysmnu_->mnuDateName, &QAction::triggered, this, &Form1::mnuDateName_Click);
        connect(sysmnu_->mnuSetup, &QAction::triggered, this, &Form1::mnuSetup_Click);
        connect(sysmnu_->mnuEnd, &QAction::triggered, this, &Form1::mnuEnd_Click);
    }
    return sysmnu_;
}

void Form1::setLeft(float twips)
{
    left_ = wholePixels(twips);
    move(TwipsToPixels(left_), TwipsToPixels(top_));
}

void Form1::setTop(float twips)
{
    top_ = wholePixels(twips);
    move(TwipsToPixels(left_), TwipsToPixels(top_));
}

void Form1::setWidth(float twips)
{
    width_ = wholePixels(twips);
    // A fixed, non-sizable window: the window manager gets the size as both limits.
    setFixedSize(TwipsToPixels(width_), TwipsToPixels(height_));
    client->setGeometry(kBorderPx, kBorderPx, width() - 2 * kBorderPx, height() - 2 * kBorderPx);
}

void Form1::setHeight(float twips)
{
    height_ = wholePixels(twips);
    setWidth(width_);
}

QString Form1::Svatek(qint16 Den, qint16 Mesic) const
{
    return ToQString(::Svatek(Den, Mesic));
}

QString Form1::SvatekSK(qint16 Den, qint16 Mesic) const
{
    return ToQString(::SvatekSK(Den, Mesic));
}

void Form1::Form_Load()
{
    // Key preview: Escape is seen whichever of the window's own controls has the focus;
    // its menu and dialogs are windows of their own and keep their Escape.
    for (QWidget* child : findChildren<QWidget*>())
        if (child->window() == this)
            child->installEventFilter(this);

    Jazyk = Nastaveni::ReadJazyk(settings_);
    Timer1_Timer();
    IconDay = DayIconIndex(DateOf(clock_.now()));
    ApplyLayout(ToQString(Nastaveni::ReadZobrM(settings_)));
    setHeight(float(kWindowHeightTwips));
    setLeft(Nastaveni::ReadPosition(settings_, Nastaveni::MLeft, ScreenWidthTwips() / 2.0 - double(width_) / 2.0));
    setTop(Nastaveni::ReadPosition(settings_, Nastaveni::MTop, ScreenHeightTwips() / 2.0 - double(height_) / 2.0));
    show();
    repaint();

    nid = MakeTrayRecord(this, &nr[IconDay]);
    Shell_NotifyIconA(NIM_ADD, &nid);
    Timer3_Timer();

    Timer2->setInterval(Nastaveni::ReadIntervalMs(settings_));
    Timer2->setEnabled(true);
    Timer1->setEnabled(true);
    placeTopmost();

    if (!Nastaveni::ReadUkazhned(settings_)) {
        hide();
        Timer2->setEnabled(false);
        Timer1->setEnabled(false);
    } else {
        // Starting the program is the user's own act: the window it shows takes the focus.
        activateWindow();
    }

    // Start with the desktop session, at every start, whatever the settings say.
    const QString path = ProgramPath(ProgramFolder(), ProgramFileName());
    WriteMachineValue(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run"), QStringLiteral("DNIVO"),
                      StartupCommand(path), REG_SZ);
}

void Form1::WriteMachineValue(const QString& keyPath, const QString& valueName, const QVariant& value, DWORD type)
{
    HKEY key = 0;
    // The results are not examined: after a failed opening the handle is 0 and the write
    // and the closing fail harmlessly.
    RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.toLocal8Bit().constData(), 0,
                  KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY |
                      KEY_CREATE_LINK,
                  &key);
    SetValueEx(key, valueName, type, value);
    RegCloseKey(key);
}

LONG Form1::SetValueEx(HKEY hKey, const QString& sValueName, DWORD lType, const QVariant& vValue)
{
    const QByteArray name = sValueName.toLocal8Bit();
    switch (lType) {
    case REG_SZ: {
        const QByteArray text = vValue.toString().toLocal8Bit() + '\0';
        return RegSetValue(hKey, name.constData(), 0, lType, reinterpret_cast<const quint8*>(text.constData()),
                           DWORD(text.size()));
    }
    case REG_DWORD: {
        const double rounded = RoundHalfEven(vValue.toDouble());
        const auto number = qint32(
            qBound(double(std::numeric_limits<qint32>::min()), rounded, double(std::numeric_limits<qint32>::max())));
        return RegSetValue(hKey, name.constData(), 0, lType, reinterpret_cast<const quint8*>(&number), 4);
    }
    default:
        return 0;
    }
}

void Form1::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    Shell_NotifyIconA(NIM_DELETE, &nid);
}

void Form1::Timer1_Timer()
{
    const LocalTime now = clock_.now();
    // The face shows whole seconds: most 125-ms ticks fall within the second already shown.
    const qint64 shown = std::chrono::floor<std::chrono::seconds>(now).time_since_epoch().count();
    if (shown == shownSecond_ && Jazyk == shownJazyk_)
        return;
    shownSecond_ = shown;
    const auto time = TimeOfDay(now);
    const int hours = int(time.hours().count()), minutes = int(time.minutes().count());
    const QDate today = ToQDate(DateOf(now));

    const HandEnd second = HandEndAt(SecondAngle(int(time.seconds().count())), kSecondHandLength);
    Picture1->setHandEnd(Picture1->Line1, second.X2, second.Y2);
    const HandEnd minute = HandEndAt(MinuteAngle(minutes), kMinuteHandLength);
    Picture1->setHandEnd(Picture1->Line2, minute.X2, minute.Y2);
    const HandEnd hour = HandEndAt(HourAngle(hours, minutes), kHourHandLength);
    Picture1->setHandEnd(Picture1->Line3, hour.X2, hour.Y2);

    setTextIfChanged(l_time, ToQString(TimeText(time)));
    // The texts of the day change with the date or the calendar's language.
    if (today == shownDate_ && Jazyk == shownJazyk_)
        return;
    shownDate_ = today;
    shownJazyk_ = Jazyk;
    const DayTexts texts = DayTextsOf(DateOf(now), Jazyk);
    setTextIfChanged(l_date, ToQString(texts.date));
    setTextIfChanged(l_day, ToQString(texts.weekday));
    if (texts.today)
        setTextIfChanged(l_today, ToQString(*texts.today));
    if (texts.tomorrow)
        setTextIfChanged(l_tomm, ToQString(*texts.tomorrow));
}

void Form1::Timer2_Timer()
{
    Timer2->setEnabled(false);
    hide();
    Timer1->setEnabled(false);
    Dragging = false;
}

void Form1::Timer3_Timer()
{
    const qint16 day = DayIconIndex(DateOf(clock_.now()));
    if (day == IconDay)
        return;
    IconDay = day;
    nid.hIcon = &nr[IconDay];
    Shell_NotifyIconA(NIM_MODIFY, &nid);
}

void Form1::Command1_Click()
{
    hideByCloseButton();
}

void Form1::Command2_Click()
{
    hideByCloseButton();
}

void Form1::hideByCloseButton()
{
    hide();
    Timer2->setEnabled(false);
    Timer1->setEnabled(false);
}

void Form1::Form_KeyDown(int KeyCode)
{
    if (KeyCode != 27)
        return;
    hide();
    Timer2->setEnabled(false);
    Timer1->setEnabled(false);
    Dragging = false;
}

void Form1::Form_MouseMove(int, int, float X, float)
{
    const TrayResponse response =
        RespondToTray(TrayMessage(X, TwipsPerPixelX()), [this] { return Nastaveni::ReadUkazokno(settings_); });
    if (response.show)
        ShowClockWindow();
    if (response.menu) {
        SetForegroundWindow(this);
        sysmnu()->popupFromTray(QCursor::pos());
    }
}

QPointF Form1::stripTwips(const QPointF& global) const
{
    const QPoint strip = Picture2->mapTo(this, QPoint(0, 0)) + QPoint(TwipsToPixels(left_), TwipsToPixels(top_));
    const QPointF pixels = global - QPointF(strip);
    return {pixels.x() * TwipsPerPixelX(), pixels.y() * TwipsPerPixelY()};
}

void Form1::adoptRealPlace()
{
    RECT real{};
    if (!GetWindowRect(this, &real))
        return;
    left_ = float(real.left) * 15.0f;
    top_ = float(real.top) * 15.0f;
}

void Form1::Picture2_MouseDown(int Button, int, float X, float Y)
{
    if (Button == 1) {
        Dragging = true;
        DragX = X;
        DragY = Y;
        Timer2->setEnabled(false);
    } else if (Button == 2) {
        sysmnu()->popupFromStrip(QCursor::pos());
    }
}

void Form1::Picture2_MouseMove(int, int, float X, float Y)
{
    if (Dragging) {
        // The grab point stays under the pointer; not kept on the screen until the release.
        setLeft(DraggedEdge(left_, X, DragX));
        setTop(DraggedEdge(top_, Y, DragY));
    } else {
        Timer2->setEnabled(true);
    }
}

void Form1::Picture2_MouseUp(int, int, float, float)
{
    Dragging = false;
    NeZaOkraj();
    // One save for both: the stored place is one the window had.
    Nastaveni::WritePosition(settings_, left_, top_);
    Timer2->setEnabled(true);
}

void Form1::NeZaOkraj()
{
    const WindowPlace kept =
        KeptOnScreen({left_, top_, width_, height_}, float(ScreenWidthTwips()), float(ScreenHeightTwips()));
    if (kept.left != left_)
        setLeft(kept.left);
    if (kept.top != top_)
        setTop(kept.top);
}

void Form1::mnuShow_Click()
{
    ShowClockWindow();
}

void Form1::mnuDateName_Click()
{
    if (!form3) {
        form3 = std::make_unique<Form3>(
            ui::SystemToolkit(), WindowOf(this).get(), [this] { return DateOf(clock_.now()); },
            [this] { return Jazyk; });
        form3->window->Unload = [this] { form3.reset(); };
    }
    QWidget* const dialog = WidgetOf(*form3->window);
    const bool foreground = SetForegroundWindow(this);
    dialog->show();
    if (foreground)
        dialog->activateWindow(); // the user asked for it: typing goes into the box

    const QRect place = dialog->geometry();
    SetWindowPos(dialog, HWND_TOPMOST, place.x(), place.y(), place.width(), place.height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void Form1::mnuSetup_Click()
{
    if (!form2) {
        form2 = std::make_unique<Form2>(ui::SystemToolkit(), WindowOf(this).get(), *this,
                                        std::make_unique<StoredSettings>(settings_));
        form2->window->Unload = [this] { form2.reset(); };
    }
    QWidget* const dialog = WidgetOf(*form2->window);
    const bool foreground = SetForegroundWindow(this);
    dialog->show();
    if (foreground)
        dialog->activateWindow(); // the user asked for it: it takes the keyboard
    const QRect place = dialog->geometry();
    SetWindowPos(dialog, HWND_TOPMOST, place.x(), place.y(), place.width(), place.height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

int Form1::autoHideMs() const
{
    return Timer2->interval();
}

void Form1::setAutoHideMs(int ms)
{
    Timer2->setInterval(ms);
}

void Form1::applyDisplayMode(const std::u16string& ZobrM)
{
    ApplyLayout(ToQString(ZobrM));
    setHeight(float(kWindowHeightTwips));
    NeZaOkraj();
}

void Form1::mnuEnd_Click()
{
    Shell_NotifyIconA(NIM_DELETE, &nid);
    unloaded_ = true;
    EndProcess();
}

void Form1::ShowClockWindow()
{
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    const bool foreground = SetForegroundWindow(this);
    ShowWithoutActivating(this, !foreground);
    show();
    if (foreground)
        activateWindow();
    placeTopmost();
    Timer2->setEnabled(false);
    Timer2->setEnabled(true);
    Timer1->setEnabled(true);
    Timer1_Timer();
}

void Form1::ApplyLayout(const QString& ZobrM)
{
    const DisplayLayout layout = LayoutOf(ToU16String(ZobrM));
    Frame1->move(TwipsToPixels(layout.frame1Left), TwipsToPixels(layout.frame1Top));
    Frame1->setVisible(layout.frame1Visible);
    Frame2->move(TwipsToPixels(layout.frame2Left), TwipsToPixels(layout.frame2Top));
    Frame2->setVisible(layout.frame2Visible);
    setWidth(float(layout.windowWidth));
    Command1->setVisible(layout.command1Visible);
    Command2->setVisible(layout.command2Visible);
}

void Form1::placeTopmost()
{
    SetWindowPos(this, HWND_TOPMOST, TwipsToPixels(left_), TwipsToPixels(top_), TwipsToPixels(width_),
                 TwipsToPixels(height_), SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) {
            Form_KeyDown(27);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        Form_KeyDown(27);
    else
        QWidget::keyPressEvent(event);
}

void Form1::mouseMoveEvent(QMouseEvent* event)
{
    // The pointer over the window's frame is not over its surface. (The tray's messages are
    // handed over by the program, not moved by the pointer.)
    if (event->spontaneous() && !client->geometry().contains(event->position().toPoint()))
        return;
    Form_MouseMove(0, 0, float(event->position().x() * TwipsPerPixelX()),
                   float(event->position().y() * TwipsPerPixelY()));
}

void Form1::paintEvent(QPaintEvent*)
{
    // A raised three-pixel dialog frame: light above and left, dark below and right.
    QPainter p(this);
    const QRect r = rect();
    const QColor rings[][2] = {{QColor(224, 224, 224), QColor(64, 64, 64)},
                               {QColor(255, 255, 255), QColor(128, 128, 128)},
                               {kBackColour, kBackColour}};
    for (int i = 0; i < kBorderPx; ++i) {
        // QRect's right and bottom are the last pixel column and row.
        const QRect ring = r.adjusted(i, i, -i, -i);
        p.setPen(rings[i][0]);
        p.drawLine(ring.topLeft(), ring.topRight());
        p.drawLine(ring.topLeft(), ring.bottomLeft());
        p.setPen(rings[i][1]);
        p.drawLine(ring.bottomLeft(), ring.bottomRight());
        p.drawLine(ring.topRight(), ring.bottomRight());
    }
}

void Form1::showEvent(QShowEvent* event)
{
    MarkTopmostToolWindow(this);
    AllowOnlyMoveAndClose(this);
    QWidget::showEvent(event);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Closing the clock window unloads it, which ends the program.
    Form_Unload();
    event->accept();
    QCoreApplication::quit();
}
