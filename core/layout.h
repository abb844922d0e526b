#pragma once

#include <string_view>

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
DisplayLayout LayoutOf(std::u16string_view ZobrM);

// A window edge during a drag (twips): the grab point, at grab inside the title strip when the
// button went down, comes back under the pointer, which the strip reports at pointer.
float DraggedEdge(float edge, float pointer, float grab);

// A window's place and size in twips.
struct WindowPlace {
    float left;
    float top;
    float width;
    float height;
};

// The place moved onto a screen of the given size (twips), the near edges first, then the far
// ones, so that a window larger than the screen ends with its right and bottom edges on the
// screen's. The sums are single precision.
WindowPlace KeptOnScreen(WindowPlace place, float screenWidth, float screenHeight);
