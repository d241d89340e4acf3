#pragma once
// The desktop Linux device: statvfs for storage, the kernel's network
// interface list for the Wi-Fi answer (any unmetered link that is up), and a link opener started
// without a shell.
#include <memory>
#include <string>

#include "platform/device/Device.h"

namespace platform {

struct LinuxDeviceOptions {
    // The application's private storage; it need not exist yet (the nearest
    // existing parent is measured then).
    std::string storageFolder;
    WifiSetting wifi = WifiSetting::Auto;
    // Where the kernel lists network interfaces; tests point it elsewhere.
    std::string netClassDir = "/sys/class/net";
    // The program that opens links, looked up on PATH; it gets the address as
    // its only argument.
    std::string opener = "xdg-open";
};

class LinuxDevice final : public Device {
  public:
    explicit LinuxDevice(LinuxDeviceOptions options);

    std::optional<std::uint64_t> freeBytes() const override;
    std::optional<std::uint64_t> totalBytes() const override;
    bool wifiEnabled() const override;
    bool openUrl(const std::string& url) override;

    void setWifiSetting(WifiSetting setting) { options_.wifi = setting; }
    WifiSetting wifiSetting() const { return options_.wifi; }

  private:
    struct Space {
        std::uint64_t free = 0;
        std::uint64_t total = 0;
    };
    std::optional<Space> space() const;

    LinuxDeviceOptions options_;
    mutable bool wifiErrorLogged_ = false;
};

}  // namespace platform
