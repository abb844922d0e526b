/*
 * Turns a mouse-move x in twips back into pixels, rounded with RoundHalfEven, as the tray message.
 */
#include "tray_events.h"

#include "platform/convert.h"

int TrayMessage(float xTwips, double twipsPerPixel)
{
    return int(RoundHalfEven(double(xTwips) / twipsPerPixel));
}
