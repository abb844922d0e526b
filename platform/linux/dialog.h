#pragma once

#include <QDialog>
#include <QFont>
#include <QPointer>

class QPushButton;

namespace qtui {

// The dialogs' font: MS Sans Serif 8.25 points where it exists, else its metric stand-ins,
// at 11 pixels (8.25 points at 96 dots per inch).
QFont DialogFont(bool bold = false);

class DialogWidget final : public QDialog {
    Q_OBJECT
public:
    DialogWidget(QWidget* owner, bool centred);

    void appendToTabOrder(QWidget* widget);
    // Pressed by Escape and the close box.
    QPointer<QPushButton> cancel;

    void reject() override;
    void centreOnScreen();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void centreOnceFramed();

    QPointer<QWidget> lastInTabOrder_;
    const bool centred_;
    bool framed_ = false;
};

} // namespace qtui
