// Answers of a hostile ad server: fill answers of the wrong shape, too deep or
// too long are a failed load with one line, never an abort; every network
// goes on retrying.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/ads/AdOverlay.h"
#include "platform/ads/DevAdNetwork.h"
#include "platform/http/HttpClient.h"
#include "platform/services/Services.h"
#include "tests/ads/ads_world.h"

namespace {

using adstest::AdWorld;

struct HostileCase {
    const char* name;
    std::string body;
    const char* reason;  // in the AdMob network's failure line
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileFill : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFill, IsAFailedLoadWithOneLineAndTheGamePlaysOn) {
    const HostileCase& c = GetParam();
    AdWorld w;
    w.server.fillBody(c.body);
    game::ADS& ads = w.start();
    const std::string line = std::string("InterstitialFailedToLoad with message: ") + c.reason;
    const std::string fallbackLine = "Yandex RewardedAd Failed To Load: " + std::string(c.reason);
    ASSERT_TRUE(w.runUntil([&] { return w.logCount(line) >= 1 && w.logCount(fallbackLine) >= 1; }))
        << line;
    // The reason is told once, in the network's own line.
    EXPECT_EQ(w.logCount("json:"), 0);
    EXPECT_FALSE(ads.getStatusRewardedVideo());
    ads.ShowInterstitialAds();
    w.runFor(0.2);
    EXPECT_FALSE(w.h.engine.findByType<game::AdOverlay>()->showing());
    // Retried 15 s later, as any failed load.
    ASSERT_TRUE(w.runUntil([&] { return w.logCount(line) >= 2; }, 20));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HostileFill,
    ::testing::Values(
        HostileCase{"FillIsText", R"({"fill":"yes"})", R"(not a fill description: "fill")"},
        HostileCase{"CreativeIsANumber", R"({"creative":12})",
                    R"(not a fill description: "creative")"},
        HostileCase{"TitleIsANumber", R"({"fill":true,"creative":"ad_test.png","title":7})",
                    R"(not a fill description: "title")"},
        HostileCase{"CreativeIsNull", R"({"fill":true,"creative":null})",
                    R"(not a fill description: "creative")"},
        HostileCase{"Null", "null", "not a fill description"},
        HostileCase{"NestedTooDeep", std::string(2000, '[') + std::string(2000, ']'),
                    "fill answer nests deeper than"},
        HostileCase{"SixteenMebibytesOfBrackets", std::string(std::size_t{16} << 20, '['),
                    "response larger than 16384 bytes"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// The ad client goes through the game's HTTP client and so keeps the rule of
// every outside address: plain http only on loopback, no other scheme; a
// refused address fails before anything is sent.
TEST(AdAddresses, PlainHttpGoesOnlyToLoopbackAndOtherSchemesNowhere) {
    AdWorld w;
    std::unique_ptr<platform::HttpClient> curl = platform::makeCurlHttpClient();
    platform::ServiceScope real{{.http = curl.get()}};
    const struct {
        std::string server;
        const char* message;
    } cases[] = {
        {"http://10.0.0.1:9/", "plain http is allowed only for loopback addresses"},
        {"http://ads.example.com/", "plain http is allowed only for loopback addresses"},
        {"ftp://127.0.0.1/", "scheme \"ftp\" is not allowed"},
        {"file:///tmp/", "scheme \"file\" is not allowed"},
    };
    auto& network = platform::ads::devAdNetwork();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        network.setServer(c.server);
        std::optional<platform::ads::Fill> got;
        network.requestFill("primary", platform::ads::AdKind::Interstitial, "unit", {},
                            [&](platform::ads::Fill f) { got = std::move(f); });
        for (int i = 0; i < 10 && !got; ++i) curl->poll();
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->status, platform::ads::FillStatus::NetworkError);
        EXPECT_EQ(got->message, c.message);
    }
}

}  // namespace
