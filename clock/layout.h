#pragma once

#include <QString>

// Where the two frames go in each display mode, in twips relative to the client area.
struct DisplayLayout {
    int frame1Left;
    int frame1Top;
    bool frame1Visible;
    int frame2Left;
    int frame2Top;
    bool frame2Visible;
    int windowWidth;
    bool command1Visible;
    bool command2Visible;
};

constexpr int kWindowHeightTwips = 2370;

// "0" analog only, "1" digital only, any other text both.
DisplayLayout LayoutOf(const QString& ZobrM);
