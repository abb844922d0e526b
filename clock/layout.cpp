/*
 * Maps a display mode text to the two frames' places and visibility, the window width and which
 * close button shows.
 */
#include "layout.h"

DisplayLayout LayoutOf(const QString& ZobrM)
{
    if (ZobrM == QLatin1String("0"))
        return {360, -80, true, 2620, -80, false, 2765, false, true};
    if (ZobrM == QLatin1String("1"))
        return {2620, -80, false, 360, -80, true, 4085, true, false};
    return {360, -80, true, 2620, -80, true, 6345, true, false};
}
