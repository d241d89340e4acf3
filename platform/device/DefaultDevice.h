#pragma once
// The device the game runs on: the one of the innermost ServiceScope
// (platform/services/Services.h), which the app installs and tests fill with a fake.
#include "platform/device/Device.h"

namespace platform {

// Outside every scope: a process-wide Linux device with "auto" Wi-Fi.
Device& defaultDevice();

}  // namespace platform
