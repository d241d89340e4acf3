// Device facts on Linux: storage of a folder, the Wi-Fi answer from a fake
// interface list, links handed to an opener without a shell, and pause/resume.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/LinuxDevice.h"
#include "platform/log/Log.h"
#include "tests/support/log_recorder.h"
#include "tests/support/net_FakeDevice.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::LinuxDevice;
using platform::LinuxDeviceOptions;
using platform::WifiSetting;

// Two live objects with one name would share a folder, since the path is only the name plus the
// process id, and the second constructor would wipe the first one's files. Names in use together
// must differ.
struct TempDir {
    fs::path path;
    explicit TempDir(const std::string& name)
        : path(fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        // A crashed run with the same process id may have left files behind, so the folder is
        // emptied before it is created.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

using LogCapture = testsupport::LogRecorder;

void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed when this statement ends and a
    // reader started next sees the whole text.
    std::ofstream(file) << text;
}

TEST(DeviceStorage, FreeAndTotalOfTheFileSystemHoldingTheFolder) {
    TempDir dir("net_storage");
    LinuxDevice device({.storageFolder = dir.path.string()});
    const auto free = device.freeBytes();
    const auto total = device.totalBytes();
    // A fatal check, because the lines below dereference both optionals.
    ASSERT_TRUE(free && total);
    EXPECT_GT(*free, 0u);
    EXPECT_GT(*total, 0u);
    EXPECT_LE(*free, *total);

    // A storage folder not created yet is measured on its parent's file system.
    LinuxDevice notYet({.storageFolder = (dir.path / "levels" / "deeper").string()});
    ASSERT_TRUE(notYet.totalBytes());
    // Totals are compared rather than free bytes, which other processes can change between the two
    // calls.
    EXPECT_EQ(*notYet.totalBytes(), *total);
}

TEST(DeviceStorage, NoFolderGivesNothingAndALogLine) {
    // Recording starts before the device exists, so a line logged by its constructor would count
    // as well as one from the two queries.
    LogCapture log;
    LinuxDevice device({.storageFolder = ""});
    EXPECT_FALSE(device.freeBytes());
    EXPECT_FALSE(device.totalBytes());
    EXPECT_TRUE(log.contains("device: "));
}

// One interface of a fake /sys/class/net: which entries it has.
struct Interface {
    const char* name;
    bool wireless;      // has a "wireless" entry
    bool phy;           // has a "phy80211" entry
    // Kept as the text of the file. The cases that are down or switched off differ from the others
    // in the lowest bit: 0x1002 against 0x1003.
    const char* flags;  // nullptr: no flags file
    // Written for every interface, so unlike flags it must not be null: std::string cannot be
    // built from a null pointer.
    const char* operstate;
    // The empty default means that no uevent file is written.
    const char* uevent = "";
};

TEST(DeviceWifi, AnswerFromSettingAndInterfaces) {
    // One interface that qualifies is enough: a wired link beside a modem still gives true.
    // Operstate decides for wired links only, as "dormant" wireless passes while a wired "down"
    // does not. A wired link also needs its flags, since 0x1002 with operstate "up" is expected to
    // fail.
    const struct {
        const char* what;
        WifiSetting setting;
        std::vector<Interface> interfaces;
        bool expected;
    } cases[] = {
        {"wireless and up", WifiSetting::Auto, {{"wlan0", true, false, "0x1003", "up"}}, true},
        {"up but not connected",
         WifiSetting::Auto,
         {{"wlp2s0", true, false, "0x1003", "dormant"}},
         true},
        {"wireless but down", WifiSetting::Auto, {{"wlan0", true, false, "0x1002", "down"}}, false},
        {"wired link up counts as unmetered",
         WifiSetting::Auto,
         {{"eth0", false, false, "0x1003", "up"}, {"lo", false, false, "0x9", "unknown"}},
         true},
        {"wired without a cable",
         WifiSetting::Auto,
         {{"enp3s0", false, false, "0x1003", "down"}},
         false},
        {"wired switched off", WifiSetting::Auto, {{"eth0", false, false, "0x1002", "up"}}, false},
        {"loopback alone", WifiSetting::Auto, {{"lo", false, false, "0x49", "up"}}, false},
        {"cellular modem by device type",
         WifiSetting::Auto,
         {{"usb0", false, false, "0x1003", "up", "DEVTYPE=wwan\nINTERFACE=usb0\n"}},
         false},
        {"cellular modem by name",
         WifiSetting::Auto,
         {{"wwan0", false, false, "0x1003", "up"}},
         false},
        {"cellular and wired",
         WifiSetting::Auto,
         {{"wwan0", false, false, "0x1003", "up"}, {"eth0", false, false, "0x1003", "up"}},
         true},
        {"phy80211 without flags",
         WifiSetting::Auto,
         {{"wlan1", false, true, nullptr, "up"}},
         true},
        {"wired up, wireless down",
         WifiSetting::Auto,
         {{"eth0", false, false, "0x1003", "up"}, {"wlan0", true, false, "0x1002", "down"}},
         true},
        {"forced off", WifiSetting::Off, {{"wlan0", true, false, "0x1003", "up"}}, false},
        {"forced on", WifiSetting::On, {}, true},
        {"no interfaces", WifiSetting::Auto, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is rebuilt for each case and removed at the end of the pass, so interfaces of
        // one case cannot leak into the next.
        TempDir sys("net_sysfs");
        for (const Interface& i : c.interfaces) {
            const fs::path dir = sys.path / i.name;
            fs::create_directories(dir);
            // An empty folder will do, because the case turns on the entry being there and not on
            // its content.
            if (i.wireless) fs::create_directories(dir / "wireless");
            if (i.phy) writeFile(dir / "phy80211" / "name", "phy0\n");
            if (i.flags) writeFile(dir / "flags", std::string(i.flags) + "\n");
            writeFile(dir / "operstate", std::string(i.operstate) + "\n");
            if (*i.uevent) writeFile(dir / "uevent", i.uevent);
        }
        LinuxDevice device({.storageFolder = sys.path.string(),
                            .wifi = c.setting,
                            .netClassDir = sys.path.string()});
        EXPECT_EQ(device.wifiEnabled(), c.expected);
    }
}

TEST(DeviceWifi, MissingInterfaceListCountsAsOffAndTheSettingCanChange) {
    LogCapture log;
    LinuxDevice device({.storageFolder = "/tmp", .netClassDir = "/nonexistent/net/class"});
    EXPECT_FALSE(device.wifiEnabled());
    EXPECT_TRUE(log.contains("cannot list network interfaces"));
    // The same device is asked again, so its first answer must not stick. With the setting on, the
    // missing interface list no longer matters.
    device.setWifiSetting(platform::parseWifiSetting("ON"));
    EXPECT_TRUE(device.wifiEnabled());
}

TEST(DeviceWifi, SettingTexts) {
    // Upper and lower case are equal, and everything else falls back to Auto. " on" with its
    // leading space shows that the text is not trimmed.
    const struct {
        const char* text;
        WifiSetting expected;
    } cases[] = {{"on", WifiSetting::On},    {"On", WifiSetting::On},     {"off", WifiSetting::Off},
                 {"OFF", WifiSetting::Off},  {"auto", WifiSetting::Auto}, {"", WifiSetting::Auto},
                 {"yes", WifiSetting::Auto}, {" on", WifiSetting::Auto}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::parseWifiSetting(c.text), c.expected) << '"' << c.text << '"';
    }
}

// An opener that writes its argument count and arguments, one a line, to a file.
struct RecordingOpener {
    TempDir dir{"net_opener"};
    // Members are initialised in the order they are declared, so dir has to stay above the two
    // paths built from it.
    fs::path script = dir.path / "opener.sh";
    fs::path record = dir.path / "record.txt";
    RecordingOpener() {
        // The script writes to a .part file and renames it, so the record appears in one step and
        // a waiting test never reads half of it. The stream closes with the statement, which
        // matters because Linux refuses to run a file still open for writing.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string()
                              << ".part'\nmv '" << record.string() << ".part' '" << record.string()
                              << "'\n";
        ::chmod(script.c_str(), 0755);
    }
    // The lines the opener wrote, once it has run (empty if it never did).
    std::vector<std::string> waitForRecord(std::chrono::milliseconds limit = 5s) const {
        const auto start = std::chrono::steady_clock::now();
        // Reaching the limit is not an error here: the stream below then fails to open and the
        // result is an empty list.
        while (!fs::exists(record) && std::chrono::steady_clock::now() - start < limit) {
            std::this_thread::sleep_for(5ms);
        }
        std::vector<std::string> lines;
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST(DeviceOpenUrl, AddressesReachTheOpenerAsOneArgument) {
    const fs::path marker =
        fs::temp_directory_path() / ("net_injected_" + std::to_string(::getpid()));
    fs::remove(marker);
    // The last address tries three shell forms, a semicolon, $( ) and backticks. If a shell
    // interpreted it, one of them would create the marker file.
    const std::string urls[] = {
        "https://example.com/privacy?lang=en&x=1",
        "http://example.com/a b",
        "market://details?id=com.example.game",
        "https://example.com/;touch " + marker.string() + ";$(touch " + marker.string() +
            ")`touch " + marker.string() + "`",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        // A new opener for each address, so a record left by the previous one cannot satisfy the
        // wait.
        RecordingOpener opener;
        LinuxDevice device({.storageFolder = "/tmp", .opener = opener.script.string()});
        ASSERT_TRUE(device.openUrl(url));
        EXPECT_EQ(opener.waitForRecord(), (std::vector<std::string>{"1", url}));
    }
    EXPECT_FALSE(fs::exists(marker)) << "a shell read the address";
}

TEST(DeviceOpenUrl, OtherSchemesAreRefusedAndNeverReachTheOpener) {
    RecordingOpener opener;
    LinuxDevice device({.storageFolder = "/tmp", .opener = opener.script.string()});
    // Near misses stand beside the plainly foreign schemes: a leading dash or space, a single
    // slash, a line break after a good start, and no scheme.
    const char* urls[] = {"file:///etc/passwd",
                          "javascript:alert(1)",
                          "data:text/html,<script>x</script>",
                          "JavaScript:alert(1)",
                          "",
                          "-https://example.com",
                          " https://example.com",
                          "https:/etc/passwd",
                          "https://example.com/\nsecond line",
                          "intent://x#Intent;end",
                          "example.com"};
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        // Recording starts afresh for each address, so every refusal has to log its own line.
        LogCapture log;
        EXPECT_FALSE(device.openUrl(url));
        EXPECT_TRUE(log.contains("cannot open: "));
    }
    // One opener serves all the addresses, so a single launch would leave a record. A passing run
    // waits out the whole limit, hence 200 ms instead of the default 5 s.
    EXPECT_TRUE(opener.waitForRecord(200ms).empty());
}

TEST(DeviceOpenUrl, MissingOpenerIsAFailureWithALogLine) {
    LogCapture log;
    LinuxDevice device({.storageFolder = "/tmp", .opener = "ho-no-such-link-opener"});
    // The result is already false on return, so the failed start has to be noticed within the call
    // and not later in a child process.
    EXPECT_FALSE(device.openUrl("https://example.com/"));
    EXPECT_TRUE(log.contains("cannot open: https://example.com/"));
}

TEST(DeviceLifecycle, ListenersHearChangesOnly) {
    nettest::FakeDevice device;
    std::vector<std::string> heard;
    const auto first = device.addLifecycleListener([&] { heard.push_back("pause 1"); },
                                                   [&] { heard.push_back("resume 1"); });
    // A null handler is allowed. The resume further down reaches this listener and must pass over
    // it.
    device.addLifecycleListener([&] { heard.push_back("pause 2"); }, nullptr);

    device.notifyResumed();  // not paused: nothing changes
    device.notifyPaused();
    device.notifyPaused();  // minimised twice: heard once
    EXPECT_TRUE(device.paused());
    device.removeLifecycleListener(first);
    device.notifyResumed();
    EXPECT_FALSE(device.paused());
    // "resume 1" is missing because its listener was removed before the resume, which also shows
    // that one id covers both handlers.
    EXPECT_EQ(heard, (std::vector<std::string>{"pause 1", "pause 2"}));
}

TEST(DeviceLifecycle, ListenersMayRemoveOthersAndThrowingOnesAreContained) {
    nettest::FakeDevice device;
    std::vector<std::string> heard;
    // Declared ahead of the first listener, which captures it by reference: the id is only known
    // once the second listener has been added.
    platform::Device::ListenerId second = 0;
    device.addLifecycleListener(
        [&] {
            heard.push_back("first");
            device.removeLifecycleListener(second);
        },
        nullptr);
    second = device.addLifecycleListener([&] { heard.push_back("second"); }, nullptr);
    // Placed between two others, so that "last" is heard only if the exception does not end the
    // round.
    device.addLifecycleListener([] { throw std::runtime_error("boom"); }, nullptr);
    device.addLifecycleListener([&] { heard.push_back("last"); }, nullptr);

    LogCapture log;
    device.notifyPaused();
    // "second" was still registered when the round began, so a removal must take effect within the
    // running notification.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "last"}));
    EXPECT_TRUE(log.contains("boom"));
}

TEST(DeviceLifecycle, QuitIsAFlagTheLoopReads) {
    nettest::FakeDevice device;
    EXPECT_FALSE(device.quitRequested());
    device.requestQuit();
    EXPECT_TRUE(device.quitRequested());
}

}  // namespace
