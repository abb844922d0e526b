#pragma once

#include "dialogs/form2.h"
#include "platform/registry.h"
#include "platform/tray.h"

#include <QVariant>

#include <QDate>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class Clock;
class DialPicture;
class Form3;
class Frame;
class QLabel;
class QPushButton;
class SettingsStore;
class Timer;
class TitleStrip;
class TrayMenu;

// The clock window: the composition root of the program. It owns its controls, the
// pictures, the timers and the little state there is, for the whole run.
class Form1 : public QWidget, public SettingsTarget {
    Q_OBJECT
public:
    Form1(SettingsStore& settings, const Clock& clock, QWidget* parent = nullptr);
    ~Form1() override;

    // Calendar language: 0 Czech, 1 Slovak.
    qint16 Jazyk = 0;
    // Day of the month of the tray icon, minus one.
    qint16 IconDay = 0;
    bool Dragging = false;
    float DragX = 0;
    float DragY = 0;

    // The window's place and outer size in twips. Kept here, not read back from the
    // window system, which does not report a frameless tool window's place reliably.
    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    void setLeft(float twips);
    void setTop(float twips);
    void setWidth(float twips);
    void setHeight(float twips);

    QString Svatek(qint16 Den, qint16 Mesic) const;
    QString SvatekSK(qint16 Den, qint16 Mesic) const;

    // The start-up sequence; runs once.
    void Form_Load();
    // Leaving the program by the session's end or a close request.
    void Form_Unload();

    // The face update: hands, time, date, weekday and both name days.
    void Timer1_Timer();
    // The auto-hide delay has run out.
    void Timer2_Timer();
    // The tray's day check.
    void Timer3_Timer();
    void Command1_Click();
    void Command2_Click();
    void Form_KeyDown(int KeyCode);
    // Tray notifications arrive here as mouse moves, the mouse message in the place of X.
    void Form_MouseMove(int Button, int Shift, float X, float Y);

    // The title strip's mouse events; X and Y in twips from the strip's top left corner.
    void Picture2_MouseDown(int Button, int Shift, float X, float Y);
    void Picture2_MouseMove(int Button, int Shift, float X, float Y);
    void Picture2_MouseUp(int Button, int Shift, float X, float Y);
    // Moves the window back onto the screen.
    void NeZaOkraj();

    void mnuShow_Click();
    void mnuDateName_Click();
    void mnuSetup_Click();
    void mnuEnd_Click();

    // Every request to see the window comes here.
    void ShowClockWindow();
    // The display mode's frames, close buttons and width.
    void ApplyLayout(const QString& ZobrM);

    // Controls, named as the window has always named them.
    QWidget* const client;
    TitleStrip* const Picture2;
    Frame* const Frame1;
    Frame* const Frame2;
    DialPicture* const Picture1;
    QPushButton* const Command1;
    QPushButton* const Command2;
    QLabel* const l_time;
    QLabel* const l_date;
    QLabel* const l_day;
    QLabel* const l_today;
    QLabel* const l_tomm;
    Timer* const Timer1;
    Timer* const Timer2;
    Timer* const Timer3;
    // The tray menu, built when it is first opened: most sessions never open it.
    TrayMenu* sysmnu();
    // The day icons: nr[i] shows the number i + 1.
    const std::array<QIcon, 31> nr;
    // The tray record, filled at start-up; afterwards only its icon changes.
    NOTIFYICONDATA nid{};

    // The dialogs while they are open (one of each at a time).
    std::unique_ptr<Form2> form2;
    std::unique_ptr<Form3> form3;

    // What the settings dialog reads and changes.
    int autoHideMs() const override;
    void setAutoHideMs(int ms) override;
    qint16 language() const override { return Jazyk; }
    void setLanguage(qint16 jazyk) override { Jazyk = jazyk; }
    void applyDisplayMode(const std::u16string& ZobrM) override;

    // Writes one value into an open registry key: type 1 a text, type 4 a 32-bit number;
    // any other type writes nothing and gives 0. Gives the registry's status code.
    LONG SetValueEx(HKEY hKey, const QString& sValueName, DWORD lType, const QVariant& vValue);
    // Where SetValueEx hands its bytes; tests look at what arrives.
    std::function<LONG(HKEY, const char*, DWORD, DWORD, const quint8*, DWORD)> RegSetValue = RegSetValueExA;

    // How the End command ends the process; tests put something harmless here.
    std::function<void()> EndProcess;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void WriteMachineValue(const QString& keyPath, const QString& valueName, const QVariant& value, DWORD type);
    void placeTopmost();
    // A point on the screen in twips from the strip's top left corner, the strip being where
    // this window has put it (the window system may not have caught up with a move yet).
    QPointF stripTwips(const QPointF& global) const;
    void hideByCloseButton();
    // Takes the window's place from the window system, which may have moved it.
    void adoptRealPlace();

    TrayMenu* sysmnu_ = nullptr;
    SettingsStore& settings_;
    const Clock& clock_;
    float left_ = 0;
    float top_ = 0;
    float width_ = 6345;
    float height_ = 2370;
    bool unloaded_ = false;
    // What the face shows: the second (since the epoch), the date and the calendar language.
    qint64 shownSecond_ = -1;
    QDate shownDate_;
    qint16 shownJazyk_ = -1;
};
