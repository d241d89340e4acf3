#pragma once
// A Device whose facts the test sets, and which records the links it was
// asked to open instead of opening them.
#include <string>
#include <vector>

#include "platform/device/Device.h"

namespace nettest {

class FakeDevice final : public platform::Device {
  public:
    std::optional<std::uint64_t> free = std::uint64_t{8} << 30;
    std::optional<std::uint64_t> total = std::uint64_t{32} << 30;
    bool wifi = true;
    // What openUrl() answers for addresses that isOpenableUrl() accepts.
    bool opens = true;
    std::vector<std::string> opened;

    std::optional<std::uint64_t> freeBytes() const override { return free; }
    std::optional<std::uint64_t> totalBytes() const override { return total; }
    bool wifiEnabled() const override { return wifi; }
    bool openUrl(const std::string& url) override {
        if (!platform::isOpenableUrl(url) || !opens) return false;
        opened.push_back(url);
        return true;
    }
};

}  // namespace nettest
