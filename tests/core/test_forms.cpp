/*
 * Checks two dialogs: Form3, which answers a lookup at each change of its text, and Form2, which
 * shows, checks and applies settings. Lookup gives Form3 a fixed today of 2026-12-13 and a
 * language read from its own jazyk field. Settings gives Form2 a Target that records what OK
 * applies and a Record that supplies the starting values and appends each save to saves.
 */
#include "forms/form2.h"
#include "forms/form3.h"
#include "fake_toolkit.h"
#include "support.h"

using namespace std::chrono;
using Kit = fake::Toolkit;

TEST_SUITE_BEGIN("forms");

namespace {

struct Lookup {
    Kit kit;
    std::int16_t jazyk = 0;
    // jazyk is captured through this, so the form reads its current value at each change, not the
    // value at construction.
    Form3 form{kit, nullptr, [] { return 2026y / 12 / 13; }, [this] { return jazyk; }};

    Kit::TextBox& text() { return fake::Of<Kit::TextBox>(form.Text1); }
    std::u16string line1() const { return form.Label2->text(); }
};

} // namespace

TEST_CASE("the lookup dialog answers at every change of its text")
{
    Lookup d;
    CHECK(d.kit.focus == d.form.Text1.get());
    CHECK(d.line1() == u"---");
    CHECK(fake::Of<Kit::Label>(d.form.Label1).captionOf == d.form.Text1.get());
    d.text().type(u"Adam");
    CHECK(d.line1() == u"Adam a Eva, Štědrý den slaví 24.12.");
    // A name the calendar does not hold keeps the lines.
    d.text().type(u"x");
    CHECK(d.line1() == u"Adam a Eva, Štědrý den slaví 24.12.");
    // The calendar's language is read at each change.
    d.jazyk = 1;
    // setText answers like typing, and the box keeps the text as given.
    d.form.Text1->setText(u"24.12.");
    CHECK(d.line1() == u"24.12. slaví Adam a Eva, Štedrý deň");
    CHECK(d.form.Text1->text() == u"24.12.");

    auto& dialog = fake::Of<Kit::Dialog>(d.form.window);
    // Command1 is both default and cancel button, and pressing it closes the dialog.
    CHECK(dialog.defaultButton == d.form.Command1.get());
    CHECK(dialog.cancelButton == d.form.Command1.get());
    fake::Of<Kit::CommandButton>(d.form.Command1).press();
    CHECK(dialog.closed);
}

namespace {

struct Target final : SettingsTarget {
    int autoHideMs() const override { return ms; }
    void setAutoHideMs(int value) override { ms = value; }
    std::int16_t language() const override { return jazyk; }
    void setLanguage(std::int16_t value) override { jazyk = value; }
    void applyDisplayMode(const std::u16string& value) override { mode = value; }

    int ms = 2500;
    std::int16_t jazyk = 1;
    std::u16string mode = u"?";
};

// saves points into the owning Settings and must be set before Form2 takes the record.
struct Record final : SettingsRecord {
    double Ukazokno() const override { return ukazokno; }
    bool UkazhnedTicked() const override { return ticked; }
    std::u16string ZobrM() const override { return zobrM; }
    void write(const Values& values) override { saves->push_back(values); }

    double ukazokno = 1;
    bool ticked = false;
    std::u16string zobrM = u"1";
    std::vector<Values>* saves;
};

struct Settings {
    // form is declared last, so it is destroyed first, while target and saves, which it writes to,
    // still exist.
    Settings()
    {
        auto record = std::make_unique<Record>();
        record->saves = &saves;
        form = std::make_unique<Form2>(kit, nullptr, target, std::move(record));
    }
    Kit::TextBox& text() { return fake::Of<Kit::TextBox>(form->Text1); }
    Kit::Dialog& dialog() { return fake::Of<Kit::Dialog>(form->window); }

    Kit kit;
    Target target;
    std::vector<SettingsRecord::Values> saves;
    std::unique_ptr<Form2> form;
};

} // namespace

TEST_CASE("the settings dialog opens with the settings")
{
    Settings d;
    const Form2& f = *d.form;
    CHECK((!f.Option1->value() && f.Option2->value()));
    // 2500 ms shows as 2,5 seconds, with the Czech comma.
    CHECK(f.Text1->text() == u"2,5");
    CHECK(!f.Check1->value());
    CHECK((!f.Option3->value() && f.Option4->value() && !f.Option5->value()));
    // Language 1 selects Option7; OK below maps Option6 to language 0.
    CHECK((!f.Option6->value() && f.Option7->value()));
    CHECK(d.dialog().defaultButton == f.Command1.get());
    CHECK(d.dialog().cancelButton == f.Command2.get());
}

// Each keystroke is checked: text over 60 or not a number becomes a selected 0, so the next key
// replaces it. 617 goes 6, then 61 reset to 0, then 7 typed over it.
TEST_CASE("the delay box takes 0 to 60 seconds")
{
    const struct {
        std::u16string typed;
        std::u16string text;
        bool selected;
    } rows[] = {
        {u"61", u"0", true},   {u"617", u"7", false},     {u"-", u"0", true},    {u"4x", u"0", true},
        {u"60", u"60", false}, {u"60,5", u"60,5", false}, {u"60,6", u"0", true},
    };
    for (const auto& row : rows) {
        CAPTURE(Utf8(row.typed));
        Settings d;
        d.text().selectAll();
        d.text().type(row.typed);
        CHECK(d.text().text() == row.text);
        CHECK(d.text().selected == row.selected);
    }
}

TEST_CASE("OK applies the choices and stores them in one save; Storno stores nothing")
{
    {
        Settings d;
        d.form->Option1->setValue(true);
        d.form->Option5->setValue(true);
        // Each container's options are a group of their own.
        CHECK(d.form->Option1->value());
        d.form->Option6->setValue(true);
        d.text().selectAll();
        d.text().type(u"9");
        d.form->Check1->setValue(true);
        fake::Of<Kit::CommandButton>(d.form->Command1).press();
        // 9 seconds is applied as 9000 ms, Option6 as language 0 and Option5 as mode 2.
        CHECK(d.target.ms == 9000);
        CHECK(d.target.jazyk == 0);
        CHECK(d.target.mode == u"2");
        REQUIRE(d.saves.size() == 1);
        CHECK(d.saves[0] ==
              SettingsRecord::Values{
                  {u"Ukazokno", u"0"}, {u"Interval", u"9"}, {u"Ukazhned", u"1"}, {u"Jazyk", u"0"}, {u"ZobrM", u"2"}});
        CHECK(d.dialog().closed);
    }
    {
        Settings d;
        // Storno must neither apply nor save whatever the box holds.
        d.text().type(u"9");
        fake::Of<Kit::CommandButton>(d.form->Command2).press();
        CHECK(d.saves.empty());
        CHECK(d.target.ms == 2500);
        CHECK(d.dialog().closed);
    }
}
