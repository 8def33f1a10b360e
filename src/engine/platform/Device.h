#pragma once
// What the device the game runs on offers.
namespace eng::platform {

class Device {
public:
    // True on a touch screen without a fine pointer (a phone or tablet in a browser); the desktop
    // program is told by --touch instead, so this is false there.
    static bool PrefersTouch();
};

}  // namespace eng::platform
