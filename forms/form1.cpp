/*
 * Runs the clock window: a 125-ms timer redraws the analogue hands and the digital texts, a second
 * timer hides the window after the stored delay, and a third keeps the tray icon on the picture
 * for the day of the month. Form_Load reads the settings, places and shows the window and adds the
 * tray icon, then hides the window again when it should not stay up. Tray notifications arrive as
 * mouse moves over the window and go through RespondToTray, while the strip on the left drags the
 * window and saves its place. The settings and lookup dialogs are built on demand, held in form2
 * and form3, and released when they unload.
 */
#include "form1.h"

#include "core/settings.h"
#include "forms/stored_settings.h"
#include "core/namedays.h"
#include "core/face.h"
#include "core/face_texts.h"
#include "core/layout.h"
#include "forms/form3.h"
#include "platform/clock.h"
#include "core/convert.h"
#include "platform/settings_store.h"
#include "platform/window.h"
#include "forms/tray_menu.h"
#include "core/tray_record.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace {

const ui::Colour kBlack{0, 0, 0};

std::unique_ptr<ui::CommandButton> makeCloseButton(ui::Toolkit& kit, ui::Frame& frame, std::string_view name, int left)
{
    auto button = kit.commandButton(frame, name, u"X", {left, 140, 255, 255});
    button->setFont({u"Arial", 8.25, true});
    button->setToolTip(u"Zavřít");
    return button;
}

std::unique_ptr<ui::Label> makeLabel(ui::Toolkit& kit, ui::Frame& frame, std::string_view name, ui::Place place,
                                     const ui::Font& font, std::optional<ui::Colour> colour, std::u16string_view text)
{
    auto label = kit.label(frame, name, text, place);
    label->setFont(font);
    label->setForeColour(colour);
    return label;
}

// Labels are only written when their text actually differs.
void setTextIfChanged(ui::Label& label, std::u16string_view text)
{
    if (label.text() != text)
        label.setText(text);
}

// Each hand starts as a zero-length line at the dial's centre; setHandEnd later moves only its
// outer end.
std::unique_ptr<ui::Line> makeHand(ui::Toolkit& kit, ui::PictureBox& dial, ui::Colour colour, int widthPx)
{
    const int c = int(kDialCentreTwips);
    auto hand = kit.line(dial, c, c, c, c);
    hand->setColour(colour);
    hand->setBorderWidth(widthPx);
    return hand;
}

void setHandEnd(ui::Line& hand, HandEnd end)
{
    hand.setEnds(kDialCentreTwips, kDialCentreTwips, end.X2, end.Y2);
}

} // namespace

Form1::Form1(ui::Toolkit& kit, SettingsStore& settings, const Clock& clock)
    : window(kit.toolWindow("Form1", u"Dnivo", {0, 0, 6255, 2280})),
      Picture2(kit.picture(*window, "Picture2", ui::Picture::Strip, {0, 30, 330, 2235})),
      Frame1(kit.frame(*window, "Frame1", {360, -80, 2295, 2340})),
      Frame2(kit.frame(*window, "Frame2", {2620, -80, 3615, 2340})),
      Picture1(kit.picture(*Frame1, "Picture1", ui::Picture::Dial, {60, 160, 2100, 2100})),
      Line1(makeHand(kit, *Picture1, {192, 0, 0}, 1)), Line2(makeHand(kit, *Picture1, kBlack, 2)),
      Line3(makeHand(kit, *Picture1, kBlack, 3)), Command1(makeCloseButton(kit, *Frame2, "Command1", 3300)),
      Command2(makeCloseButton(kit, *Frame1, "Command2", 1980)),
      l_time(makeLabel(kit, *Frame2, "l_time", {120, 360, 3375, 495}, {u"Arial", 21.75, false}, kBlack, u"12:00:30")),
      l_date(makeLabel(kit, *Frame2, "l_date", {120, 840, 3375, 495}, {u"Arial", 15.75, false}, kBlack, u"4.5.2002")),
      l_day(makeLabel(kit, *Frame2, "l_day", {120, 1200, 3375, 375}, {u"Arial", 9.75, true}, ui::Colour{0, 0, 128},
                      u"sobota")),
      l_today(makeLabel(kit, *Frame2, "l_today", {-120, 1560, 3855, 255}, {u"Arial", 9.75, true}, std::nullopt,
                        u"Květoslav")),
      l_tomm(makeLabel(kit, *Frame2, "l_tomm", {0, 1800, 3615, 255}, {u"Arial", 9.0, false}, std::nullopt,
                       u"zítra: Klaudie")),
      Timer1(kit.timer(125, true)), Timer2(kit.timer(5000, false)), Timer3(kit.timer(5000, true)), nr(api::DayIcons()),
      kit_(kit), settings_(settings), clock_(clock)
{
    // Text at the top of its box, centred across: the box heights are laid out for that.
    for (ui::Label* label : {l_time.get(), l_date.get(), l_day.get(), l_today.get(), l_tomm.get()})
        label->setAlignment(ui::Label::Alignment::TopCenter);

    Timer1->Tick = [this] { Timer1_Timer(); };
    Timer2->Tick = [this] { Timer2_Timer(); };
    Timer3->Tick = [this] { Timer3_Timer(); };
    Command1->Click = [this] { Command1_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    Picture2->MouseDown = [this](int b, int s, float x, float y) { Picture2_MouseDown(b, s, x, y); };
    Picture2->MouseMove = [this](int b, int s, float x, float y) { Picture2_MouseMove(b, s, x, y); };
    Picture2->MouseUp = [this](int b, int s, float x, float y) { Picture2_MouseUp(b, s, x, y); };
    window->KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
    window->MouseMove = [this](int b, int s, float x, float y) { Form_MouseMove(b, s, x, y); };
    window->Unload = [this] { Form_Unload(); };

    // Mode "2", which is also ReadZobrM's default, is laid out before any setting is read;
    // Form_Load lays out the stored mode again.
    ApplyLayout(u"2");
    window->setHeight(float(kWindowHeightTwips));
}

Form1::~Form1() = default;

TrayMenu& Form1::sysmnu()
{
    // The tray menu is built at its first use, and its items are wired once.
    if (!sysmnu_) {
        sysmnu_ = std::make_unique<TrayMenu>(kit_, *window);
        sysmnu_->mnuShow.Click = [this] { mnuShow_Click(); };
        sysmnu_->mnuDateName.Click = [this] { mnuDateName_Click(); };
        sysmnu_->mnuSetup.Click = [this] { mnuSetup_Click(); };
        sysmnu_->mnuEnd.Click = [this] { mnuEnd_Click(); };
    }
    return *sysmnu_;
}

std::u16string Form1::Svatek(std::int16_t Den, std::int16_t Mesic) const
{
    // The "::" calls the free function of the same name rather than this member, which would call
    // itself.
    return ::Svatek(Den, Mesic);
}

std::u16string Form1::SvatekSK(std::int16_t Den, std::int16_t Mesic) const
{
    return ::SvatekSK(Den, Mesic);
}

void Form1::Form_Load()
{
    // Key preview is the window's own: it sees every key of its controls first.
    Jazyk = Nastaveni::ReadJazyk(settings_);
    // Jazyk is read first because the day texts that this first tick fills in depend on it.
    Timer1_Timer();
    // IconDay has to be set before MakeTrayRecord uses it as the index of the icon; Timer3_Timer
    // below then changes the icon only if the day has already moved on.
    IconDay = DayIconIndex(DateOf(clock_.now()));
    ApplyLayout(Nastaveni::ReadZobrM(settings_));
    window->setHeight(float(kWindowHeightTwips));
    // When nothing usable is stored, the window is centred: for example, a screen 19200 twips wide
    // and a window 6255 wide give 9600 − 3127.5 = 6472.5.
    window->setLeft(Nastaveni::ReadPosition(settings_, Nastaveni::MLeft,
                                            api::ScreenWidthTwips() / 2.0 - double(window->width()) / 2.0));
    window->setTop(Nastaveni::ReadPosition(settings_, Nastaveni::MTop,
                                           api::ScreenHeightTwips() / 2.0 - double(window->height()) / 2.0));
    window->show();

    nid = MakeTrayRecord(api::WindowHandle(*window), nr[std::size_t(IconDay)]);
    api::Shell_NotifyIcon(api::NIM_ADD, &nid);
    Timer3_Timer();

    Timer2->setInterval(Nastaveni::ReadIntervalMs(settings_));
    Timer2->setEnabled(true);
    Timer1->setEnabled(true);
    placeTopmost();

    // The window is shown and the timers started first; all of this is undone when the window is
    // not to stay up, and the tray icon remains either way.
    if (!Nastaveni::ReadUkazhned(settings_)) {
        window->hide();
        Timer2->setEnabled(false);
        Timer1->setEnabled(false);
    }

    // Start with the desktop session, at every start, whatever the settings say.
    const std::u16string path = api::ProgramPath(api::ProgramFolder(), api::ProgramFileName());
    // WriteMachineValue writes this under HKEY_LOCAL_MACHINE as a string value named DNIVO.
    WriteMachineValue(u"Software\\Microsoft\\Windows\\CurrentVersion\\Run", u"DNIVO", api::StartupCommand(path),
                      api::REG_SZ);
}

void Form1::WriteMachineValue(std::u16string_view keyPath, std::u16string_view valueName, const Value& value,
                              api::DWORD type)
{
    using namespace api;
    HKEY key = 0;
    // The results are not examined: after a failed opening the handle is 0 and the write
    // and the closing fail harmlessly.
    RegOpenKeyEx(HKEY_LOCAL_MACHINE, std::u16string(keyPath).c_str(), 0,
                 KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY |
                     KEY_CREATE_LINK,
                 &key);
    SetValueEx(key, valueName, type, value);
    RegCloseKey(key);
}

// Value holds either a number or a text, and each registry type converts whichever of the two it
// holds.
api::LONG Form1::SetValueEx(api::HKEY hKey, std::u16string_view sValueName, api::DWORD lType, const Value& vValue)
{
    const std::u16string name(sValueName);
    switch (lType) {
    case api::REG_SZ: {
        // UTF-16 with its NUL.
        const std::u16string text = std::holds_alternative<double>(vValue)
                                        ? NumberToText(float(std::get<double>(vValue)))
                                        : std::get<std::u16string>(vValue);
        // For example, "ab" gives 6 bytes: two UTF-16 units and a zero unit.
        std::vector<std::uint8_t> bytes((text.size() + 1) * sizeof(char16_t), 0);
        std::memcpy(bytes.data(), text.data(), text.size() * sizeof(char16_t));
        return RegSetValue(hKey, name.c_str(), 0, lType, bytes.data(), api::DWORD(bytes.size()));
    }
    case api::REG_DWORD: {
        // Text that is not a number counts as 0.
        const double value = std::holds_alternative<double>(vValue)
                                 ? std::get<double>(vValue)
                                 : TextToNumber(std::get<std::u16string>(vValue)).value_or(0);
        // Rounded half to even and clamped before the cast: 2.5 gives 2, and 3e10 gives
        // 2147483647.
        const double rounded = RoundHalfEven(value);
        const auto number = std::int32_t(std::clamp(rounded, double(std::numeric_limits<std::int32_t>::min()),
                                                    double(std::numeric_limits<std::int32_t>::max())));
        std::uint8_t bytes[4];
        // The four bytes are in the host's byte order.
        std::memcpy(bytes, &number, 4);
        return RegSetValue(hKey, name.c_str(), 0, lType, bytes, 4);
    }
    default:
        // Other types write nothing and return 0.
        return 0;
    }
}

void Form1::Form_Unload()
{
    // The tray icon is deleted once only, whether mnuEnd_Click or the unload comes first.
    if (unloaded_)
        return;
    unloaded_ = true;
    api::Shell_NotifyIcon(api::NIM_DELETE, &nid);
}

void Form1::Timer1_Timer()
{
    const LocalTime now = clock_.now();
    // The face shows whole seconds: most 125-ms ticks fall within the second already shown.
    const std::int64_t shown = std::chrono::floor<std::chrono::seconds>(now).time_since_epoch().count();
    if (shown == shownSecond_ && Jazyk == shownJazyk_)
        return;
    shownSecond_ = shown;
    const auto time = TimeOfDay(now);
    const int hours = int(time.hours().count()), minutes = int(time.minutes().count());
    const std::chrono::year_month_day today = DateOf(now);

    setHandEnd(*Line1, HandEndAt(SecondAngle(int(time.seconds().count())), kSecondHandLength));
    setHandEnd(*Line2, HandEndAt(MinuteAngle(minutes), kMinuteHandLength));
    setHandEnd(*Line3, HandEndAt(HourAngle(hours, minutes), kHourHandLength));

    setTextIfChanged(*l_time, TimeText(time));
    // The texts of the day change with the date or the calendar's language.
    if (today == shownDate_ && Jazyk == shownJazyk_)
        return;
    shownDate_ = today;
    shownJazyk_ = Jazyk;
    const DayTexts texts = DayTextsOf(today, Jazyk);
    setTextIfChanged(*l_date, texts.date);
    setTextIfChanged(*l_day, texts.weekday);
    // A name line changes only when DayTextsOf gives a text for it; otherwise it keeps what it
    // showed.
    if (texts.today)
        setTextIfChanged(*l_today, *texts.today);
    if (texts.tomorrow)
        setTextIfChanged(*l_tomm, *texts.tomorrow);
}

void Form1::Timer2_Timer()
{
    // The timer disables itself, so each hide comes once per start; clearing Dragging stops a drag
    // that the hide cut short.
    Timer2->setEnabled(false);
    window->hide();
    Timer1->setEnabled(false);
    Dragging = false;
}

void Form1::Timer3_Timer()
{
    // Only the day of the month is compared, and the icon is updated when its index differs from
    // the one shown.
    const std::int16_t day = DayIconIndex(DateOf(clock_.now()));
    if (day == IconDay)
        return;
    IconDay = day;
    nid.hIcon = nr[std::size_t(IconDay)];
    api::Shell_NotifyIcon(api::NIM_MODIFY, &nid);
}

void Form1::Command1_Click()
{
    // The close buttons, one in each frame, both do the same thing.
    hideByCloseButton();
}

void Form1::Command2_Click()
{
    hideByCloseButton();
}

void Form1::hideByCloseButton()
{
    window->hide();
    Timer2->setEnabled(false);
    Timer1->setEnabled(false);
}

void Form1::Form_KeyDown(int KeyCode, int)
{
    // Only key code 27 acts; unlike the close buttons, it also ends a drag.
    if (KeyCode != 27)
        return;
    window->hide();
    Timer2->setEnabled(false);
    Timer1->setEnabled(false);
    Dragging = false;
}

void Form1::Form_MouseMove(int, int, float X, float)
{
    // The store is read through the lambda at each event, so a trigger just saved in the settings
    // applies to the next notification.
    const TrayResponse response =
        RespondToTray(TrayMessage(X, api::TwipsPerPixelX()), [this] { return Nastaveni::ReadUkazokno(settings_); });
    if (response.show)
        ShowClockWindow();
    if (response.menu) {
        // The window is brought to the front before the menu pops up from the tray.
        api::SetForegroundWindow(api::WindowHandle(*window));
        sysmnu().popupFromTray();
    }
}

void Form1::Picture2_MouseDown(int Button, int, float X, float Y)
{
    // Button 1 keeps the grab point within the strip and stops the auto-hide so that the window is
    // not hidden in the middle of a drag; button 2 opens the menu at the strip.
    if (Button == 1) {
        Dragging = true;
        DragX = X;
        DragY = Y;
        Timer2->setEnabled(false);
    } else if (Button == 2) {
        sysmnu().popupFromStrip();
    }
}

void Form1::Picture2_MouseMove(int, int, float X, float Y)
{
    if (Dragging) {
        // The grab point stays under the pointer; not kept on the screen until the release.
        window->setLeft(DraggedEdge(window->left(), X, DragX));
        window->setTop(DraggedEdge(window->top(), Y, DragY));
    } else {
        // Moving over the strip without dragging enables the auto-hide again.
        Timer2->setEnabled(true);
    }
}

void Form1::Picture2_MouseUp(int, int, float, float)
{
    Dragging = false;
    // The place is corrected before it is saved, so the stored place is one that keeps the window
    // on the screen.
    NeZaOkraj();
    // One save for both: the stored place is one the window had.
    Nastaveni::WritePosition(settings_, window->left(), window->top());
    Timer2->setEnabled(true);
}

void Form1::NeZaOkraj()
{
    // Only the edges that KeptOnScreen changes are written back.
    const WindowPlace kept = KeptOnScreen({window->left(), window->top(), window->width(), window->height()},
                                          float(api::ScreenWidthTwips()), float(api::ScreenHeightTwips()));
    if (kept.left != window->left())
        window->setLeft(kept.left);
    if (kept.top != window->top())
        window->setTop(kept.top);
}

void Form1::mnuShow_Click()
{
    ShowClockWindow();
}

void Form1::mnuDateName_Click()
{
    if (!form3) {
        form3 = std::make_unique<Form3>(
            kit_, window.get(), [this] { return DateOf(clock_.now()); }, [this] { return Jazyk; });
        // Unloading releases the dialog, so the next menu choice builds a fresh one.
        form3->window->Unload = [this] { form3.reset(); };
    }
    // Whether the clock window could take the foreground decides whether the dialog takes the
    // keyboard.
    showDialog(*form3->window, api::SetForegroundWindow(api::WindowHandle(*window)));
}

void Form1::mnuSetup_Click()
{
    if (!form2) {
        // The dialog gets this window as its target and a StoredSettings of its own over the same
        // store.
        form2 = std::make_unique<Form2>(kit_, window.get(), *this, std::make_unique<StoredSettings>(settings_));
        form2->window->Unload = [this] { form2.reset(); };
    }
    showDialog(*form2->window, api::SetForegroundWindow(api::WindowHandle(*window)));
}

void Form1::showDialog(ui::Dialog& dialog, bool foreground)
{
    const api::HWND hWnd = api::WindowHandle(dialog);
    dialog.setVisible(true);
    if (foreground)
        api::SetForegroundWindow(hWnd); // the user asked for it: it takes the keyboard
    api::RECT place{};
    // The dialog is made topmost at its current rectangle without being activated; this is skipped
    // if the rectangle cannot be read.
    if (api::GetWindowRect(hWnd, &place))
        api::SetWindowPos(hWnd, api::HWND_TOPMOST, place.left, place.top, place.right - place.left,
                          place.bottom - place.top, api::SWP_SHOWWINDOW | api::SWP_NOACTIVATE);
}

int Form1::autoHideMs() const
{
    // The dialog sees the interval the timer uses now, not the stored text.
    return Timer2->interval();
}

void Form1::setAutoHideMs(int ms)
{
    Timer2->setInterval(ms);
}

void Form1::applyDisplayMode(const std::u16string& ZobrM)
{
    ApplyLayout(ZobrM);
    window->setHeight(float(kWindowHeightTwips));
    // A new width can push the window past the screen edge, and NeZaOkraj pulls it back; the
    // corrected place is not saved here.
    NeZaOkraj();
}

void Form1::mnuEnd_Click()
{
    // The icon is deleted and unloaded_ is set before EndProcess, so Form_Unload does not delete
    // the icon a second time.
    api::Shell_NotifyIcon(api::NIM_DELETE, &nid);
    unloaded_ = true;
    if (EndProcess)
        EndProcess();
}

void Form1::ShowClockWindow()
{
    api::SetForegroundWindow(api::WindowHandle(*window));
    window->show();
    placeTopmost();
    // Timer2 is switched off and then on again, so a delay already under way starts over.
    Timer2->setEnabled(false);
    Timer2->setEnabled(true);
    Timer1->setEnabled(true);
    // Redraws at once, unless this second is already shown, rather than waiting for the next tick.
    Timer1_Timer();
}

void Form1::ApplyLayout(std::u16string_view ZobrM)
{
    // LayoutOf decides the frames' places and visibility, the window width and which close button
    // shows.
    const DisplayLayout layout = LayoutOf(ZobrM);
    Frame1->move(layout.frame1Left, layout.frame1Top);
    Frame1->setVisible(layout.frame1Visible);
    Frame2->move(layout.frame2Left, layout.frame2Top);
    Frame2->setVisible(layout.frame2Visible);
    window->setWidth(float(layout.windowWidth));
    Command1->setVisible(layout.command1Visible);
    Command2->setVisible(layout.command2Visible);
}

void Form1::placeTopmost()
{
    // The place kept in twips is converted to pixels; NOACTIVATE leaves the focus where it was.
    api::SetWindowPos(api::WindowHandle(*window), api::HWND_TOPMOST, TwipsToPixels(window->left()),
                      TwipsToPixels(window->top()), TwipsToPixels(window->width()), TwipsToPixels(window->height()),
                      api::SWP_SHOWWINDOW | api::SWP_NOACTIVATE);
}
