#pragma once
// The device the game runs on, set once by the app (tests set a fake).
#include "platform/device/Device.h"

namespace platform {

// The device set last; a process-wide Linux device with "auto" Wi-Fi until then.
Device& defaultDevice();
void setDefaultDevice(Device* device);  // nullptr restores the built-in one

}  // namespace platform
