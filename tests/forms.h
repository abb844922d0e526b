#pragma once

#include "platform/linux/toolkit.h"
#include "platform/linux/window.h"

// The widget that the Qt toolkit made for a form's control.
template <typename W> W* WidgetFor(const ui::Control& control)
{
    return qobject_cast<W*>(WidgetOf(control));
}

#include "forms/form1.h"
#include "platform/linux/timer.h"
#include "forms/tray_menu.h"

#include <QIcon>
#include <QMenu>

// The clock window's own widget.
inline QWidget* Win(const Form1& form)
{
    return WidgetOf(*form.window);
}

// The Qt timer behind one of the form's timers.
inline qtui::Timer& TimerOf(const std::unique_ptr<ui::Timer>& timer)
{
    return dynamic_cast<qtui::Timer&>(*timer);
}

// The tray menu as Qt shows it, and one of its items.
inline QMenu* MenuOf(Form1& form)
{
    return MenuWidget(*form.sysmnu().menu);
}

// The Qt icon behind a day icon.
inline const QIcon& IconOf(api::HICON icon)
{
    return *reinterpret_cast<const QIcon*>(icon);
}
