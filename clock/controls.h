#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// A flat panel in the window's back colour with a one-pixel line around it.
class Frame : public QWidget {
public:
    explicit Frame(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Pointer moves over a frame are the frame's: they do not reach the window's handler.
    void mouseMoveEvent(QMouseEvent* event) override;
};

// A straight hand from (X1, Y1) to (X2, Y2), in twips of the dial.
struct HandLine {
    float X1;
    float Y1;
    float X2;
    float Y2;
    QColor colour;
    int widthPx;
};

// The dial picture with the three hands drawn over it.
class DialPicture : public QWidget {
public:
    DialPicture(const QPixmap& dial, QWidget* parent);

    HandLine Line1; // second
    HandLine Line2; // minute
    HandLine Line3; // hour

    // Moves a hand's end; repaints only the area the hand leaves and enters, if it moved.
    void setHandEnd(HandLine& line, float X2, float Y2);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect areaOf(const HandLine& line) const;

    QPixmap dial_;
};

// The title strip: a picture whose mouse events report the button (1 left, 2 right,
// 4 middle), the shift state and the pointer's place on the screen. While a button is held
// the strip keeps the pointer: every move and the release come here.
class TitleStrip : public QWidget {
    Q_OBJECT
public:
    TitleStrip(const QPixmap& picture, QWidget* parent);

signals:
    void MouseDown(int button, int shift, QPointF global);
    void MouseMove(int button, int shift, QPointF global);
    void MouseUp(int button, int shift, QPointF global);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
};

inline const QColor kBackColour(224, 224, 224);
