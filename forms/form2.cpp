/*
 * Builds the settings dialog, fills it from the stored record and the clock window, and on OK
 * pushes the choices back to both. The constructor lays out and wires the controls, then runs
 * Form_Load, so the dialog shows the current values as soon as it exists. Command1_Click applies
 * delay, language and display mode to the SettingsTarget first, then saves all five keys in one
 * write; Command2_Click only closes. Text1_Change keeps the delay box a number from 0 to 60
 * seconds at every edit.
 */
#include "form2.h"

#include "core/settings.h"
#include "forms/version.h"
#include "core/convert.h"

#include <string>

namespace {

// to_string gives only ASCII digits and a minus sign, so copying each char into UTF-16 keeps it
// unchanged.
std::u16string Number(int n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

Form2::Form2(ui::Toolkit& toolkit, ui::Window* owner, SettingsTarget& target, std::unique_ptr<SettingsRecord> settings)
    : window(toolkit.dialog(owner, "Form2", u"Dnivo - nastavení", {4050, 3015, 4935, 5835},
                            ui::Dialog::StartUpPosition::Manual)),
      Frame1(toolkit.frame(*window, "Frame1", {0, 0, 4935, 5295})),
      Option1(toolkit.optionButton(*Frame1, "Option1", u"ukázat při přejetí myší přes ikonu na hlavním panelu",
                                   {240, 240, 4575, 375})),
      Option2(toolkit.optionButton(*Frame1, "Option2", u"zobrazit po kliknutí na ikonu v hlavním panelu",
                                   {240, 600, 4575, 375})),
      Label1(toolkit.label(*Frame1, "Label1", u"doba zobrazení v sekundách:", {240, 1200, 2655, 255})),
      Text1(toolkit.textBox(*Frame1, "Text1", u"5", {3000, 1155, 855, 315})),
      Label2(toolkit.label(*Frame1, "Label2",
                           u"(nula znamená bez časového limitu, okno pak lze zavřít křížkem nebo stiskem Escape)",
                           {240, 1560, 3975, 495})),
      Check1(toolkit.checkBox(*Frame1, "Check1", u"ukázat při spuštění programu (resp. po startu Windows)",
                              {240, 2160, 4575, 255})),
      Label4(toolkit.label(*Frame1, "Label4", u"V hlavním okně zobrazovat:", {240, 2640, 4335, 255})),
      Picture1(toolkit.pictureBox(*Frame1, "Picture1", {240, 2880, 4575, 1095})),
      Option3(toolkit.optionButton(*Picture1, "Option3", u"pouze ručičkové (analogové) hodiny", {120, 0, 3615, 375})),
      Option4(toolkit.optionButton(*Picture1, "Option4", u"pouze digitální hodiny s dalšími informacemi",
                                   {120, 360, 3615, 375})),
      Option5(toolkit.optionButton(*Picture1, "Option5", u"obojí", {120, 720, 3615, 375})),
      Label6(toolkit.label(*Frame1, "Label6", u"Jazyk kalendáře:", {240, 4200, 4335, 255})),
      Picture2(toolkit.pictureBox(*Frame1, "Picture2", {240, 4440, 4455, 375})),
      Option6(toolkit.optionButton(*Picture2, "Option6", u"Čeština", {120, 0, 1695, 375})),
      Option7(toolkit.optionButton(*Picture2, "Option7", u"Slovenčina", {1800, 0, 1695, 375})),
      Label5(toolkit.label(*Frame1, "Label5", u"", {120, 4980, 2055, 255})),
      Label3(toolkit.label(*Frame1, "Label3", u"Dnivo", {2280, 4980, 2535, 255})),
      Command1(toolkit.commandButton(*window, "Command1", u"OK", {2280, 5400, 1215, 375})),
      Command2(toolkit.commandButton(*window, "Command2", u"Storno", {3600, 5400, 1215, 375})), target_(target),
      settings_(std::move(settings))
{
    // Five separator lines across the frame at these twip heights, between the groups; lines_
    // keeps them alive as long as the dialog.
    for (int y : {1020, 2040, 2520, 4080, 4920})
        lines_.push_back(toolkit.line(*Frame1, 120, y, 4800, y));
    Label2->setWordWrap(true);
    Label2->setAlignment(ui::Label::Alignment::TopLeft);
    Label3->setAlignment(ui::Label::Alignment::Right);
    // Enter presses OK and Escape presses Storno.
    window->setDefaultButton(*Command1);
    window->setCancelButton(*Command2);
    // The captions name the delay box and the groups of options, for screen readers too.
    Label1->setCaptionOf(*Text1);
    Label4->setCaptionOf(*Picture1);
    Label6->setCaptionOf(*Picture2);
    Option1->setValue(true);
    Check1->setValue(true);

    Text1->Change = [this] { Text1_Change(); };
    Command1->Click = [this] { Command1_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    // Runs last, once every control exists, because it sets the values of most of them.
    Form_Load();
}

void Form2::Form_Load()
{
    // E.g. major 1, minor 2, revision 30 give "verze 1.2 build 30".
    Label5->setText(u"verze " + Number(kVersionMajor) + u"." + Number(kVersionMinor) + u" build " +
                    Number(kVersionRevision));
    (settings_->Ukazokno() == 0 ? Option1 : Option2)->setValue(true);
    // The window holds the delay in milliseconds and the box shows seconds: 2500 ms shows as 2.5
    // with the system's decimal sign, e.g. "2,5".
    Text1->setText(NumberToText(float(target_.autoHideMs() / 1000.0)));
    Check1->setValue(settings_->UkazhnedTicked());
    // Any stored mode other than "0" or "1" selects Option5.
    const std::u16string mode = settings_->ZobrM();
    (mode == u"0" ? Option3 : mode == u"1" ? Option4 : Option5)->setValue(true);
    (target_.language() == 1 ? Option7 : Option6)->setValue(true);
}

void Form2::Text1_Change()
{
    // Not below zero: "-0,4" rounds to 0 s here but is -400 ms to the timer and to the
    // next start, which would disagree on what it means.
    const auto seconds = TextToNumber(Text1->text());
    // Accepted text stays as typed: "60,5" rounds half to even to 60 and stays, while "60,6"
    // rounds to 61 and is replaced.
    if (seconds && *seconds >= 0 && RoundHalfEven(*seconds) <= 60)
        return;
    // Anything else becomes 0, selected, so that the next key typed replaces it.
    Text1->setText(u"0");
    Text1->selectAll();
}

void Form2::Command1_Click()
{
    // The choices take effect at once and are stored in one save: all of them or none.
    const std::u16string interval = Text1->text();
    // Seconds to milliseconds, rounded half to even: "2,5" gives 2500, unreadable text gives 0.
    target_.setAutoHideMs(int(RoundHalfEven(TextToNumber(interval).value_or(0) * 1000.0)));
    const std::int16_t jazyk = Option7->value() ? 1 : 0;
    target_.setLanguage(jazyk);
    const std::u16string mode = Option3->value() ? u"0" : Option4->value() ? u"1" : u"2";
    target_.applyDisplayMode(mode);
    // The interval is stored as the text typed, not as the rounded milliseconds handed to the
    // window.
    settings_->write({{Nastaveni::Ukazokno, Option1->value() ? u"0" : u"1"},
                      {Nastaveni::Interval, interval},
                      {Nastaveni::Ukazhned, Check1->value() ? u"1" : u"0"},
                      {Nastaveni::Jazyk, jazyk == 1 ? u"1" : u"0"},
                      {Nastaveni::ZobrM, mode}});
    window->close();
}

void Form2::Command2_Click()
{
    // Storno, Escape and the close box: nothing changes, nothing is stored.
    window->close();
}
