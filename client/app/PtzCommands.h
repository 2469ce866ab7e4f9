#pragma once

namespace app {

// The PTZ command codes the main window sends to a camera, and the speed scales of its three controls.
namespace PtzCommands {

enum Code : int {
    PanLeft = 1, PanRight = 2, TiltUp = 3, TiltDown = 4, FocusNear = 5, FocusFar = 6, ZoomIn = 7, ZoomOut = 8,
    IrisOpen = 9, IrisClose = 10, PanStop = 32, TiltStop = 33, FocusStop = 34, ZoomStop = 35, IrisStop = 36,
    PresetSet = 64, PresetGo = 65, MenuOpen = 96,
};

// Speed scales: buttons and the panel run on the speed slider (1..5 of 10), the joystick on its distance
// (of 70), the screen's mouse PTZ on its own speed (of 4).
constexpr int kButtonScale = 10;
constexpr int kJoystickScale = 70;
constexpr int kMouseScale = 4;

// The panel's direction numbers (2 left, 4 down, 6 right, 8 up) as the command of a press (or a move) and of
// a release (or a stop); 0 for any other number.
constexpr int ForDirection(int direction, bool pressed)
{
    switch (direction) {
    case 2: return pressed ? PanLeft : PanStop;
    case 4: return pressed ? TiltDown : TiltStop;
    case 6: return pressed ? PanRight : PanStop;
    case 8: return pressed ? TiltUp : TiltStop;
    default: return 0;
    }
}

} // namespace PtzCommands
} // namespace app
