// The development ad network over the game's HTTP client: what each answer of
// the ad server becomes, and requests that are dropped when the network shuts
// down. No engine: a frame here polls the fake client and runs the queue the
// decoded creatives come back through.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/DevAdNetwork.h"
#include "platform/services/Services.h"
#include "tests/support/net_FakeHttpClient.h"

namespace {

using nettest::FakeResponse;
using platform::ads::FillStatus;

// Runs the network against a fake HTTP client that answers by address, and checks the status,
// message and creative that come out. A fill takes two requests, first the answer that names a
// creative and then the picture, whose decoding ends on another thread. Its result returns through
// a locked queue that `frame` empties, so callbacks run on the test's own thread. The addresses
// here must match what the network builds from the server, network, kind and unit given in
// `NetworkWorld`, or the fake would not find its response.
constexpr const char* kFill = "http://ads.test/ad/primary/rewarded?unit=u1";
constexpr const char* kCreative = "http://ads.test/creative/ad_x.png";
constexpr const char* kGoodFill = R"({"fill":true,"creative":"ad_x.png","title":"X"})";

// The network with a main-thread queue of its own, which the decodes of
// creatives come back through from the job queue's threads.
struct NetworkWorld {
    NetworkWorld() {
        network.setServer("http://ads.test");
        network.setDispatcher([this](std::function<void()> work) {
            // Decodes finish on job threads while `frame` may be emptying the queue, so both sides
            // take the same lock.
            std::lock_guard<std::mutex> lock(mutex);
            queued.push_back(std::move(work));
        });
    }
    // The dispatcher captures `this`. It is taken out while the queue and its mutex still exist,
    // before any member is destroyed.
    ~NetworkWorld() { network.setDispatcher({}); }
    // Polls the client and runs what was queued, as a frame does.
    void frame() {
        http.poll();
        std::vector<std::function<void()>> now;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The work is swapped out under the lock and run after it is released. An item that
            // queues more work can then take the lock itself, and its addition waits for the next
            // frame instead of extending this one.
            now.swap(queued);
        }
        for (auto& work : now) work();
    }
    // Asks for a fill and runs frames until it is handled (or about 5 s went by).
    std::optional<platform::ads::Fill> fill() {
        std::optional<platform::ads::Fill> got;
        // The parameters are left empty, so the unit is the only query of the address, as in
        // `kFill`.
        network.requestFill("primary", platform::ads::AdKind::Rewarded, "u1", {},
                            [&](platform::ads::Fill f) { got = std::move(f); });
        for (int i = 0; i < 5000 && !got; ++i) {
            frame();
            // Gives the decoding thread time to finish. The limit is 5000 rounds of 1 ms, after
            // which the result stays empty and the caller's check fails instead of hanging.
            if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return got;
    }

    std::mutex mutex;
    std::vector<std::function<void()>> queued;
    nettest::FakeHttpClient http;
    platform::ServiceScope scope{{.http = &http}};
    // Declared last so that it is destroyed first, while the client, the service scope and the
    // queue it works with are still alive.
    platform::ads::DevAdNetwork network;
};

// A 1x1 PNG.
std::string onePixelPng() {
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
        0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99,
        0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The length is passed explicitly because the data contains zero bytes, and a string built
    // from the pointer alone would end at the first of them.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

struct OutcomeCase {
    const char* name;
    FakeResponse fill;
    // Matters just in the cases whose fill names a usable creative. The others leave it at its
    // default, since the second request is not reached.
    FakeResponse creative;
    FillStatus status;
    const char* message;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

FakeResponse noFill() {
    FakeResponse r = FakeResponse::ok("");
    r.status = 204;
    return r;
}

class FillOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(FillOutcome, EachAnswerOfTheServerBecomesOneFillOrOneReason) {
    const OutcomeCase& c = GetParam();
    NetworkWorld w;
    w.http.respond(kFill, c.fill);
    w.http.respond(kCreative, c.creative);
    const auto got = w.fill();
    // Also catches a callback that did not come in time. The checks below read through the value,
    // so the test has to stop here.
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->status, c.status);
    EXPECT_EQ(got->message, c.message);
    // Ties the creative to the status in both directions: a filled answer must carry one, and a
    // failure must not leave half a result behind.
    EXPECT_EQ(got->creative != nullptr, c.status == FillStatus::Filled);
    if (got->creative) {
        EXPECT_EQ(got->creative->title, "X");
        EXPECT_EQ(got->creative->image.width, 1);
    }
    // The request must already be off the books when its answer is delivered, whichever way it
    // ended.
    EXPECT_EQ(w.network.pending(), 0u);
}

// The prefix "creative: " tells which of the two requests went wrong: a 500 for the fill reads
// "HTTP 500", a 404 for the picture "creative: HTTP 404". A name that climbs out of the folder is
// rejected before a picture is fetched, and that counts as a bad answer, not as no fill.
INSTANTIATE_TEST_SUITE_P(
    Answers, FillOutcome,
    ::testing::Values(
        OutcomeCase{"AFillAndItsPicture", FakeResponse::ok(kGoodFill),
                    FakeResponse::ok(onePixelPng()), FillStatus::Filled, ""},
        OutcomeCase{"NoContentIsNoFill", noFill(), {}, FillStatus::NoFill, "No fill"},
        OutcomeCase{"FillFalseIsNoFill",
                    FakeResponse::ok(R"({"fill":false})"),
                    {},
                    FillStatus::NoFill,
                    "No fill"},
        OutcomeCase{
            "AnErrorStatus", FakeResponse::httpError(500), {}, FillStatus::ServerError, "HTTP 500"},
        OutcomeCase{"TimedOut", FakeResponse::timedOut(), {}, FillStatus::TimedOut, "timed out"},
        OutcomeCase{"Unreachable",
                    FakeResponse::networkError("Connection refused"),
                    {},
                    FillStatus::NetworkError,
                    "Connection refused"},
        OutcomeCase{"ACreativeNameThatLeavesTheFolder",
                    FakeResponse::ok(R"({"creative":"../store.sqlite"})"),
                    {},
                    FillStatus::BadAnswer,
                    "no usable creative name"},
        OutcomeCase{"TheCreativeIsMissing", FakeResponse::ok(kGoodFill),
                    FakeResponse::httpError(404), FillStatus::ServerError, "creative: HTTP 404"},
        OutcomeCase{"TheCreativeIsNoPicture", FakeResponse::ok(kGoodFill),
                    FakeResponse::ok("GIF89a not really"), FillStatus::BadAnswer,
                    "creative is no picture"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DevAdNetwork, ShutdownAbortsRunningRequestsAndDropsTheirAnswers) {
    NetworkWorld w;
    // A stalled response keeps the request open, so the shutdown meets it while it is running.
    w.http.respond(kFill, FakeResponse::stalled(kGoodFill));
    bool handled = false;
    w.network.requestFill("primary", platform::ads::AdKind::Rewarded, "u1", {},
                          [&](const platform::ads::Fill&) { handled = true; });
    w.frame();
    EXPECT_EQ(w.network.pending(), 1u);
    w.network.shutdown();
    // Several more frames give a late answer the chance to arrive. The handler must stay silent
    // even then, because its owner may be gone after a shutdown.
    for (int i = 0; i < 5; ++i) w.frame();
    EXPECT_FALSE(handled);
    EXPECT_EQ(w.network.pending(), 0u);
    EXPECT_EQ(w.http.activeCount(), 0u);
    EXPECT_EQ(w.http.last()->result(), platform::HttpResult::Aborted);
    // The network serves again afterwards.
    w.http.respond(kFill, noFill());
    // The same network object is used again, so a shutdown ends the running requests without
    // closing the network for good.
    EXPECT_EQ(w.fill()->status, FillStatus::NoFill);
}

TEST(DevAdNetwork, WithoutAServerNothingIsSentAndTheFailureComesLater) {
    NetworkWorld w;
    w.network.setServer("");
    std::optional<platform::ads::Fill> got;
    w.network.requestFill("primary", platform::ads::AdKind::Rewarded, "u1", {},
                          [&](platform::ads::Fill f) { got = std::move(f); });
    // The failure must not arrive inside `requestFill` itself. A caller can finish its own
    // bookkeeping first, just as with a real request, and gets the answer in the next frame.
    EXPECT_FALSE(got.has_value());
    w.frame();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->message, "no ad server set");
    EXPECT_TRUE(w.http.requested().empty());
}

}  // namespace
