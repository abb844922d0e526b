#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SettingsStore;

// What the settings dialog reads from and changes in the clock window.
class SettingsTarget {
public:
    virtual ~SettingsTarget() = default;
    virtual int autoHideMs() const = 0;
    virtual void setAutoHideMs(int ms) = 0;
    virtual qint16 language() const = 0;
    virtual void setLanguage(qint16 jazyk) = 0;
    // The display mode's layout, the height of 2370 twips, and back onto the screen.
    virtual void applyDisplayMode(const QString& ZobrM) = 0;
};

// The settings dialog: trigger, delay, start behaviour, display mode and calendar.
class Form2 : public QDialog {
    Q_OBJECT
public:
    Form2(QWidget* owner, SettingsTarget& target, SettingsStore& settings);

    void Form_Load();
    void Text1_Change();
    void Command1_Click();
    void Command2_Click();
    void reject() override;

    QFrame* const Frame1;
    QRadioButton* const Option1;
    QRadioButton* const Option2;
    QLabel* const Label1;
    QLineEdit* const Text1;
    QLabel* const Label2;
    QCheckBox* const Check1;
    QLabel* const Label4;
    QWidget* const Picture1;
    QRadioButton* const Option3;
    QRadioButton* const Option4;
    QRadioButton* const Option5;
    QLabel* const Label6;
    QWidget* const Picture2;
    QRadioButton* const Option6;
    QRadioButton* const Option7;
    QLabel* const Label5;
    QLabel* const Label3;
    QPushButton* const Command1;
    QPushButton* const Command2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    SettingsTarget& target_;
    SettingsStore& settings_;
};
