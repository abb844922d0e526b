#pragma once

#include "platform/linux/toolkit.h"

// The widget that the Qt toolkit made for a form's control.
template <typename W> W* WidgetFor(const ui::Control& control)
{
    return qobject_cast<W*>(WidgetOf(control));
}
