#pragma once

#include "platform/tray.h"
#include "core/tray_events.h"

// The tray record as the clock window hands it to the shell: identifier 1, flags 7,
// callback message 512, the tip "Dnivo".
api::NOTIFYICONDATA MakeTrayRecord(api::HWND hWnd, api::HICON hIcon);
