/*
 * Holds the window geometry rules: the frames' placement in each display mode, a window edge while
 * it is dragged, and moving a window back onto the screen.
 */
#include "layout.h"

DisplayLayout LayoutOf(std::u16string_view ZobrM)
{
    if (ZobrM == u"0")
        return {360, -80, true, 2620, -80, false, 2765, false, true};
    if (ZobrM == u"1")
        return {2620, -80, false, 360, -80, true, 4085, true, false};
    return {360, -80, true, 2620, -80, true, 6345, true, false};
}

float DraggedEdge(float edge, float pointer, float grab)
{
    // Example: edge 1000 with the grab at 300 and the pointer now at 450 gives 1150, so the window
    // follows the pointer by 150.
    return edge + pointer - grab;
}

WindowPlace KeptOnScreen(WindowPlace place, float screenWidth, float screenHeight)
{
    if (place.left < 0)
        place.left = 0;
    if (place.top < 0)
        place.top = 0;
    if (place.left + place.width > screenWidth)
        place.left = screenWidth - place.width;
    if (place.top + place.height > screenHeight)
        place.top = screenHeight - place.height;
    return place;
}
