/*
 * Answers with the device last passed to setDefaultDevice, or a LinuxDevice built on first use
 * while none is set.
 */
#include "platform/device/DefaultDevice.h"

#include "platform/device/LinuxDevice.h"

namespace platform {
namespace {
Device* current = nullptr;
}

Device& defaultDevice() {
    if (current) return *current;
    static LinuxDevice builtIn{LinuxDeviceOptions{}};
    return builtIn;
}

void setDefaultDevice(Device* device) {
    current = device;
}

}  // namespace platform
