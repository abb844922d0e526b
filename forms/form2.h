#pragma once

#include "platform/toolkit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the settings dialog reads from and changes in the clock window.
class SettingsTarget {
public:
    virtual ~SettingsTarget() = default;
    virtual int autoHideMs() const = 0;
    virtual void setAutoHideMs(int ms) = 0;
    virtual std::int16_t language() const = 0;
    virtual void setLanguage(std::int16_t jazyk) = 0;
    // The display mode's layout, the height of 2370 twips, and back onto the screen.
    virtual void applyDisplayMode(const std::u16string& ZobrM) = 0;
};

// The stored settings as the dialog shows them, and its one save.
class SettingsRecord {
public:
    using Values = std::vector<std::pair<std::u16string, std::u16string>>;

    virtual ~SettingsRecord() = default;
    // The tray trigger: 0 hover, 1 click, anything else neither.
    virtual double Ukazokno() const = 0;
    // The "show at start" box: ticked unless the stored text is 0.
    virtual bool UkazhnedTicked() const = 0;
    // "0", "1" or "2".
    virtual std::u16string ZobrM() const = 0;
    // The keys given, in one save: all of them or none.
    virtual void write(const Values& values) = 0;
};

// The settings dialog: trigger, delay, start behaviour, display mode and calendar.
class Form2 {
public:
    Form2(ui::Toolkit& toolkit, ui::Window* owner, SettingsTarget& target, std::unique_ptr<SettingsRecord> settings);

    void Form_Load();
    void Text1_Change();
    void Command1_Click();
    void Command2_Click();

    const std::unique_ptr<ui::Dialog> window;
    const std::unique_ptr<ui::Frame> Frame1;
    const std::unique_ptr<ui::OptionButton> Option1;
    const std::unique_ptr<ui::OptionButton> Option2;
    const std::unique_ptr<ui::Label> Label1;
    const std::unique_ptr<ui::TextBox> Text1;
    const std::unique_ptr<ui::Label> Label2;
    const std::unique_ptr<ui::CheckBox> Check1;
    const std::unique_ptr<ui::Label> Label4;
    const std::unique_ptr<ui::PictureBox> Picture1;
    const std::unique_ptr<ui::OptionButton> Option3;
    const std::unique_ptr<ui::OptionButton> Option4;
    const std::unique_ptr<ui::OptionButton> Option5;
    const std::unique_ptr<ui::Label> Label6;
    const std::unique_ptr<ui::PictureBox> Picture2;
    const std::unique_ptr<ui::OptionButton> Option6;
    const std::unique_ptr<ui::OptionButton> Option7;
    const std::unique_ptr<ui::Label> Label5;
    const std::unique_ptr<ui::Label> Label3;
    const std::unique_ptr<ui::CommandButton> Command1;
    const std::unique_ptr<ui::CommandButton> Command2;

private:
    std::vector<std::unique_ptr<ui::Line>> lines_;
    SettingsTarget& target_;
    const std::unique_ptr<SettingsRecord> settings_;
};
