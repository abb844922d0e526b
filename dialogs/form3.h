#pragma once

#include <QDialog>

#include <functional>

class Clock;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The date/name lookup dialog: who celebrates on a date, and when a name is next
// celebrated, computed afresh on every change of the text.
class Form3 : public QDialog {
    Q_OBJECT
public:
    // owner: the clock window; jazyk: its calendar language, read at every change.
    Form3(QWidget* owner, const Clock& clock, std::function<qint16()> jazyk);

    void Form_Load();
    void Text1_Change();
    void Command1_Click();

    QFrame* const Frame1;
    QLabel* const Label1;
    QLineEdit* const Text1;
    QLabel* const Image2;
    QLabel* const Label2;
    QLabel* const Image1;
    QLabel* const Label3;
    QPushButton* const Command1;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void centreOnScreen();
    void centreOnceFramed();

    bool framed_ = false;
    const Clock& clock_;
    std::function<qint16()> jazyk_;
};
