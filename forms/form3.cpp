/*
 * Builds the date/name dialog centred on the screen and answers each edit of its text box with a
 * fresh lookup. The today and jazyk callbacks are called at every change, so a lookup after
 * midnight or after a language switch uses the new values.
 */
#include "form3.h"

#include "core/lookup.h"

Form3::Form3(ui::Toolkit& toolkit, ui::Window* owner, std::function<std::chrono::year_month_day()> today,
             std::function<std::int16_t()> jazyk)
    : window(toolkit.dialog(owner, "Form3", u"Datum / jméno", {0, 0, 4935, 2325},
                            ui::Dialog::StartUpPosition::CenterScreen)),
      Frame1(toolkit.frame(*window, "Frame1", {0, 0, 4935, 2295})),
      Label1(toolkit.label(*Frame1, "Label1", u"Datum / jméno:", {120, 360, 1455, 255})),
      Text1(toolkit.textBox(*Frame1, "Text1", u"", {1680, 320, 2895, 315})),
      Image2(toolkit.image(*Frame1, "Image2", ui::Picture::Face, {120, 840, 240, 240})),
      Label2(toolkit.label(*Frame1, "Label2", u"", {480, 840, 4335, 375})),
      Image1(toolkit.image(*Frame1, "Image1", ui::Picture::Calendar, {120, 1200, 240, 240})),
      Label3(toolkit.label(*Frame1, "Label3", u"", {480, 1200, 4335, 375})),
      Command1(toolkit.commandButton(*window, "Command1", u"Zavřít", {1800, 1800, 1335, 375})),
      today_(std::move(today)), jazyk_(std::move(jazyk))
{
    Label2->setBold(true);
    Label2->setAlignment(ui::Label::Alignment::TopLeft);
    Label3->setAlignment(ui::Label::Alignment::TopLeft);
    window->setDefaultButton(*Command1);
    window->setCancelButton(*Command1);
    Label1->setCaptionOf(*Text1);

    Text1->Change = [this] { Text1_Change(); };
    Command1->Click = [this] { Command1_Click(); };
    // Focus starts in the text box, so typing works at once.
    Text1->setFocus();
    Form_Load();
}

void Form3::Form_Load()
{
    // One lookup on the starting empty text, so the labels show whatever Lookup answers for it.
    Text1_Change();
}

void Form3::Text1_Change()
{
    // Lookup gets the text, today's date and the calendar language, and yields two lines or
    // nothing.
    const auto answer = Lookup(Text1->text(), today_(), jazyk_());
    if (!answer)
        return; // a name the calendar does not hold: the lines keep what they showed
    Label2->setText(answer->line1);
    Label3->setText(answer->line2);
}

void Form3::Command1_Click()
{
    // Closes and unloads the dialog: the next opening starts empty.
    window->close();
}
