#pragma once

// The system-named calls (window placement, tray, registry) as plain records, for the clock
// window's tests: each call is kept where a test can read it.

#include "platform/registry.h"
#include "platform/tray.h"
#include "platform/window.h"

#include <string>
#include <vector>

namespace fake {

struct System {
    struct Placement {
        api::HWND hWnd;
        int insertAfter;
        int x, y, cx, cy;
        unsigned flags;
    };
    struct TrayCall {
        std::uint32_t message;
        api::NOTIFYICONDATA record;
    };

    // The screen, 1024 x 768 pixels.
    double screenWidthTwips = 1024 * 15;
    double screenHeightTwips = 768 * 15;
    // Whether the event being handled is the user's own act.
    bool userAct = false;

    std::vector<Placement> placements;
    std::vector<TrayCall> tray;
    std::vector<api::HWND> foreground;
    // The registry's Run key as the program writes it: value name and bytes.
    std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>> runValues;
    std::u16string programFolder = u"/usr/bin";
};

// The one system of the test program; reset by each test that uses it.
System& TheSystem();

} // namespace fake
