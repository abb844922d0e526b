#pragma once

#include "forms/form2.h"
#include "platform/registry.h"
#include "platform/toolkit.h"
#include "platform/tray.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

class Clock;
class Form3;
class SettingsStore;
class TrayMenu;

// The clock window: the composition root of the program. It owns its controls, the
// pictures, the timers and the little state there is, for the whole run.
class Form1 : public SettingsTarget {
public:
    Form1(ui::Toolkit& kit, SettingsStore& settings, const Clock& clock);
    ~Form1() override;

    // Calendar language: 0 Czech, 1 Slovak.
    std::int16_t Jazyk = 0;
    // Day of the month of the tray icon, minus one.
    std::int16_t IconDay = 0;
    bool Dragging = false;
    float DragX = 0;
    float DragY = 0;

    std::u16string Svatek(std::int16_t Den, std::int16_t Mesic) const;
    std::u16string SvatekSK(std::int16_t Den, std::int16_t Mesic) const;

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
    // Key preview: every key pressed in the window comes here first.
    void Form_KeyDown(int KeyCode, int Shift = 0);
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
    void ApplyLayout(std::u16string_view ZobrM);

    // The window and its controls, named as the window has always named them.
    const std::unique_ptr<ui::ToolWindow> window;
    const std::unique_ptr<ui::PictureBox> Picture2;
    const std::unique_ptr<ui::Frame> Frame1;
    const std::unique_ptr<ui::Frame> Frame2;
    const std::unique_ptr<ui::PictureBox> Picture1;
    // The hands: second, minute, hour.
    const std::unique_ptr<ui::Line> Line1;
    const std::unique_ptr<ui::Line> Line2;
    const std::unique_ptr<ui::Line> Line3;
    const std::unique_ptr<ui::CommandButton> Command1;
    const std::unique_ptr<ui::CommandButton> Command2;
    const std::unique_ptr<ui::Label> l_time;
    const std::unique_ptr<ui::Label> l_date;
    const std::unique_ptr<ui::Label> l_day;
    const std::unique_ptr<ui::Label> l_today;
    const std::unique_ptr<ui::Label> l_tomm;
    const std::unique_ptr<ui::Timer> Timer1;
    const std::unique_ptr<ui::Timer> Timer2;
    const std::unique_ptr<ui::Timer> Timer3;
    // The tray menu, built when it is first needed: most sessions never open it.
    TrayMenu& sysmnu();
    // The day icons: nr[i] shows the number i + 1.
    const std::array<api::HICON, 31> nr;
    // The tray record, filled at start-up; afterwards only its icon changes.
    api::NOTIFYICONDATA nid{};

    // The dialogs while they are open (one of each at a time).
    std::unique_ptr<Form2> form2;
    std::unique_ptr<Form3> form3;

    // What the settings dialog reads and changes.
    int autoHideMs() const override;
    void setAutoHideMs(int ms) override;
    std::int16_t language() const override { return Jazyk; }
    void setLanguage(std::int16_t jazyk) override { Jazyk = jazyk; }
    void applyDisplayMode(const std::u16string& ZobrM) override;

    // A registry value: a text or a number.
    using Value = std::variant<std::u16string, double>;
    // Writes one value into an open registry key: type 1 a text, type 4 a 32-bit number;
    // any other type writes nothing and gives 0. Gives the registry's status code.
    api::LONG SetValueEx(api::HKEY hKey, std::u16string_view sValueName, api::DWORD lType, const Value& vValue);
    // Where SetValueEx hands its bytes; tests look at what arrives.
    std::function<api::LONG(api::HKEY, const char16_t*, api::DWORD, api::DWORD, const std::uint8_t*, api::DWORD)>
        RegSetValue = api::RegSetValueEx;

    // How the End command ends the process, at once; the program's start sets it.
    std::function<void()> EndProcess;

private:
    void WriteMachineValue(std::u16string_view keyPath, std::u16string_view valueName, const Value& value,
                           api::DWORD type);
    void placeTopmost();
    // Shows a dialog owned by this window, placed topmost where it is.
    void showDialog(ui::Dialog& dialog, bool foreground);
    void hideByCloseButton();

    ui::Toolkit& kit_;
    std::unique_ptr<TrayMenu> sysmnu_;
    SettingsStore& settings_;
    const Clock& clock_;
    bool unloaded_ = false;
    // What the face shows: the second (since the epoch), the date and the calendar language.
    std::int64_t shownSecond_ = -1;
    std::chrono::year_month_day shownDate_{};
    std::int16_t shownJazyk_ = -1;
};
