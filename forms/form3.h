#pragma once

#include "platform/toolkit.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

// The date/name lookup dialog: who celebrates on a date, and when a name is next
// celebrated, computed afresh on every change of the text.
class Form3 {
public:
    // owner: the clock window; today and jazyk (its calendar language) are read at every change.
    Form3(ui::Toolkit& toolkit, ui::Window* owner, std::function<std::chrono::year_month_day()> today,
          std::function<std::int16_t()> jazyk);

    void Form_Load();
    void Text1_Change();
    void Command1_Click();

    const std::unique_ptr<ui::Dialog> window;
    const std::unique_ptr<ui::Frame> Frame1;
    const std::unique_ptr<ui::Label> Label1;
    const std::unique_ptr<ui::TextBox> Text1;
    const std::unique_ptr<ui::Image> Image2;
    const std::unique_ptr<ui::Label> Label2;
    const std::unique_ptr<ui::Image> Image1;
    const std::unique_ptr<ui::Label> Label3;
    const std::unique_ptr<ui::CommandButton> Command1;

private:
    std::function<std::chrono::year_month_day()> today_;
    std::function<std::int16_t()> jazyk_;
};
