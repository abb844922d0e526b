/*
 * Decodes a tray notification from a mouse move's x and decides whether it shows the clock window,
 * opens the tray menu, or both.
 */
#include "tray_events.h"

#include "core/convert.h"

namespace {

constexpr int kLeftButtonUp = 514;
constexpr int kRightButtonUp = 517;

} // namespace

int TrayMessage(float xTwips, double twipsPerPixel)
{
    // The x in pixels is the message number: for example, 7710 twips at 15 twips per pixel gives
    // 514.
    return int(RoundHalfEven(double(xTwips) / twipsPerPixel));
}

TrayResponse RespondToTray(int message, const std::function<double()>& ukazokno)
{
    TrayResponse response;
    response.show = ukazokno() == 0;
    if (message == kLeftButtonUp && ukazokno() == 1)
        response.show = true;
    response.menu = message == kRightButtonUp;
    return response;
}
