// The applicability query, the consent predicate, the first-run dialog and
// how the answer reaches each network.
#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/ads/GDPRChecker.h"
#include "game/ads/consent/ConsentDialog.h"
#include "game/core/Keys.h"
#include "platform/ads/ReserveNetwork.h"
#include "platform/ads/YandexNetwork.h"
#include "tests/ads/ads_world.h"

namespace {

using adstest::AdWorld;

constexpr const char* kInEea = R"({"is_request_in_eea_or_unknown":true})";

struct QueryCase {
    const char* name;
    nettest::FakeResponse answer;
    // 1 is inside the EEA, 2 outside, and -1 undecided because no usable answer came.
    int status;
    const char* logged;  // empty: no "GDPR status: " line
};

void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.name;
}

class ConsentQuery : public ::testing::TestWithParam<QueryCase> {};

// The game is not started, so the two direct calls are the only queries and the request count is
// exact. A single poll delivers the first answer; no frame is needed.
TEST_P(ConsentQuery, TheAnswerSetsTheStatusOnce) {
    const QueryCase& c = GetParam();
    AdWorld w;
    // Replaces the reply the constructor scripted for the same address.
    w.http.respond(game::GDPRChecker::EU_QUERY_URL(), c.answer);
    game::GDPRChecker::getGDPRStatus();
    w.http.poll();
    EXPECT_EQ(game::GDPRChecker::m_isGDPRApplicable, c.status);
    EXPECT_EQ(w.logCount("GDPR status: "), *c.logged ? 1 : 0);
    if (*c.logged) {
        EXPECT_EQ(w.logCount(c.logged), 1);
    }
    // Known statuses are not asked again.
    game::GDPRChecker::getGDPRStatus();
    // A decided status stops the second call, leaving 1 request. After a bad answer the status is
    // still -1, so the call asks again and makes 2.
    EXPECT_EQ(w.http.count(game::GDPRChecker::EU_QUERY_URL()), c.status == -1 ? 2 : 1);
}

// An absent flag means outside, but a flag of the wrong type leaves the status undecided. The
// deeply nested body is well-formed and its flag is true, yet it must be refused as a whole for
// its 5000 levels.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentQuery,
    ::testing::Values(
        QueryCase{"InTheEea", nettest::FakeResponse::ok(kInEea), 1, "GDPR status: 1"},
        QueryCase{"Outside", nettest::FakeResponse::ok(R"({"is_request_in_eea_or_unknown":false})"),
                  2, "GDPR status: 2"},
        QueryCase{"KeyAbsentMeansOutside", nettest::FakeResponse::ok(R"({"other":1})"), 2,
                  "GDPR status: 2"},
        QueryCase{"NotAnObject", nettest::FakeResponse::ok("[true]"), -1, ""},
        QueryCase{"FlagIsText",
                  nettest::FakeResponse::ok(R"({"is_request_in_eea_or_unknown":"yes"})"), -1, ""},
        QueryCase{"FlagIsNull",
                  nettest::FakeResponse::ok(R"({"is_request_in_eea_or_unknown":null})"), -1, ""},
        QueryCase{"NestedTooDeep",
                  nettest::FakeResponse::ok(R"({"is_request_in_eea_or_unknown":true,"x":)" +
                                            std::string(5000, '[') + std::string(5000, ']') + "}"),
                  -1, ""},
        QueryCase{"Null", nettest::FakeResponse::ok("null"), -1, ""},
        QueryCase{"NotJson", nettest::FakeResponse::ok("<html>"), -1, ""},
        QueryCase{"ServerError", nettest::FakeResponse::httpError(500), -1, ""},
        QueryCase{"Unreachable", nettest::FakeResponse::networkError(), -1, ""}),
    [](const auto& p) { return std::string(p.param.name); });

struct PredicateCase {
    int status;
    int stored;  // 0: no stored answer
    bool personalised;
};

TEST(ConsentPredicate, OnlyAnExplicitAcceptanceAllowsPersonalisedAdvertsInTheEea) {
    // The stored answer counts only for status 1: there 1 (declined) and 0 (none) both forbid
    // personalised adverts and 2 (accepted) allows them. Elsewhere it is ignored, so {2, 1} and
    // {-1, 1} still give true.
    const PredicateCase cases[] = {{-1, 1, true}, {0, 1, true}, {2, 1, true}, {1, 0, false},
                                   {1, 1, false}, {1, 2, true}, {2, 0, true}};
    for (const PredicateCase& c : cases) {
        // A new world for each case keeps a stored answer from leaking into the next; its
        // constructor resets the status, so the status is set after it.
        AdWorld w;
        game::GDPRChecker::m_isGDPRApplicable = c.status;
        // For 0 the key stays absent, which is the case meant, rather than holding a zero.
        if (c.stored) w.store.setInt(game::keys::GDPR_Ads, c.stored);
        EXPECT_EQ(game::ADS::getConsentStatus(), c.personalised)
            << "status " << c.status << " stored " << c.stored;
    }
}

// The first start in the EEA: the dialog, the stored answer, and the
// requests of every network after it closes.
struct FirstRunCase {
    const char* name;
    bool switchOff;
    // Expected under GDPR_Ads after closing: 2 for accepted, 1 for declined.
    int stored;
    const char* npa;          // AdMob requests' "npa" ("" when absent)
    const char* consent;      // Yandex requests' "consent"
    const char* gdprConsent;  // reserve metadata
};

void PrintTo(const FirstRunCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstRun : public ::testing::TestWithParam<FirstRunCase> {};

// Follows one answer from the toggle through the store to the request parameters of the three
// networks. The networks must not have been asked before the dialog closed, which is why the first
// request of each is the one examined.
TEST_P(FirstRun, TheDialogStoresTheAnswerAndEveryNetworkIsRequestedWithIt) {
    const FirstRunCase& c = GetParam();
    AdWorld w(kInEea);
    w.start();
    // The answer arrives at once; the dialog within a second of game time.
    const double answeredAt = w.h.engine.clock().time();
    ASSERT_TRUE(w.runUntil([&] { return consent::Dialog::isVisible(w.h.engine); }));
    // The status is polled once a second; the extra 0.05 s allows for three frames of 1/60 s.
    EXPECT_LE(w.h.engine.clock().time() - answeredAt, 1.05);
    ASSERT_NE(w.h.engine.find(consent::Dialog::toggleName("Ads")), nullptr);
    w.runFor(0.1);
    // The toggle starts switched on, so closing the dialog without touching it counts as
    // acceptance.
    if (c.switchOff) {
        ASSERT_TRUE(w.tap(consent::Dialog::toggleName("Ads")));
    }
    w.runFor(0.1);
    EXPECT_FALSE(w.store.hasKey(game::keys::GDPR_Ads)) << "nothing is stored while it is open";
    ASSERT_TRUE(w.tap(consent::Dialog::kCloseName));
    ASSERT_TRUE(w.runUntil([&] { return !consent::Dialog::isVisible(w.h.engine); }));
    EXPECT_EQ(w.store.getInt(game::keys::GDPR_Ads, 0), c.stored);
    EXPECT_EQ(w.store.getInt(game::keys::GDPR_showed, 0), 1);

    // Closing before the 3 s start requests every network at once.
    ASSERT_TRUE(w.runUntil([&] { return w.server.requests("reserve", "rewarded").size() >= 1; }));
    const auto primary = w.server.requests("primary", "interstitial");
    ASSERT_FALSE(primary.empty());
    const auto& p = primary.front().params;
    // A missing parameter reads as empty text, so "" in the case stands for a request without npa.
    EXPECT_EQ(p.count("npa") ? p.at("npa") : std::string(), c.npa);
    // Every request builder says which kind it built.
    if (*c.npa) {
        EXPECT_GE(w.logCount("npa ads"), 3);
    } else {
        // "npa ads" also contains "ads", so the count below proves plain requests only once this
        // one has ruled out the other kind.
        EXPECT_EQ(w.logCount("npa ads"), 0);
        EXPECT_GE(w.logCount("ads"), 3);
    }
    EXPECT_EQ(w.server.requests("fallback", "rewarded").front().params.at("consent"), c.consent);
    EXPECT_EQ(platform::ads::yandex::userConsent(), std::string(c.consent) == "1");
    EXPECT_EQ(platform::ads::reserve::metaData("gdpr", "consent"), c.gdprConsent);
    // The init request has to carry the answer already, so the metadata must be set before the
    // network is initialised.
    EXPECT_EQ(w.server.requests("reserve", "init").front().params.at("gdpr.consent"),
              c.gdprConsent);
}

// Untouched, the toggle stores 2, AdMob gets no npa, Yandex gets "1" and the reserve network
// "True". Switched off, it stores 1 and they get "1", "0" and "False": npa asks for
// non-personalised adverts, so its sense is the reverse of the other two.
INSTANTIATE_TEST_SUITE_P(
    Dialog, FirstRun,
    ::testing::Values(FirstRunCase{"ToggleUntouched", false, 2, "", "1", "True"},
                      FirstRunCase{"ToggleSwitchedOff", true, 1, "1", "0", "False"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Consent, AnAnswerAfterTheNetworksStartedRequestsThemAgainWithIt) {
    AdWorld w(kInEea);
    // Scripted before start(), so the query finds this reply and not the constructor's.
    w.http.respond(game::GDPRChecker::EU_QUERY_URL(), nettest::FakeResponse::ok(kInEea, 300));
    w.start();
    // The status is undecided while the networks start: personalised requests.
    ASSERT_TRUE(w.runUntil([&] { return w.server.requests("primary", "rewarded").size() == 1; }));
    EXPECT_EQ(w.server.requests("primary", "rewarded").front().params.count("npa"), 0u);
    ASSERT_TRUE(w.runUntil([&] { return consent::Dialog::isVisible(w.h.engine); }));
    ASSERT_TRUE(w.tap(consent::Dialog::toggleName("Ads")));
    w.runFor(0.1);
    ASSERT_TRUE(w.tap(consent::Dialog::kCloseName));
    // The first request went out without npa while the status was undecided. Declining must bring
    // a second one, since the advert already requested was a personalised one.
    ASSERT_TRUE(w.runUntil([&] { return w.server.requests("primary", "rewarded").size() == 2; }));
    EXPECT_EQ(w.server.requests("primary", "rewarded").back().params.at("npa"), "1");
}

TEST(Consent, NoDialogAtStartOnceShownAndTheReopenedDialogShowsTheStoredAnswer) {
    AdWorld w(kInEea);
    // This mark alone holds the dialog back; no answer is stored yet, so adverts count as not
    // personalised in the EEA.
    w.store.setInt(game::keys::GDPR_showed, 1);
    game::ADS& ads = w.start();
    // Longer than the one-second poll, so a dialog that was going to open would be up by now.
    w.runFor(2);
    EXPECT_EQ(game::GDPRChecker::m_isGDPRApplicable, 1);
    EXPECT_FALSE(consent::Dialog::isVisible(w.h.engine));
    EXPECT_FALSE(game::ADS::getConsentStatus());

    // Declined earlier: the reopened dialog shows the toggle off.
    w.store.setInt(game::keys::GDPR_Ads, 1);
    engine::Object* menu = w.h.engine.createObject("start_menu_stand_in");
    engine::Object* button = menu->addChild("btn_adsPersonalization");
    // Starts inactive so that activeSelf() at the end shows that the routine switched it on after
    // the dialog closed.
    button->setActive(false);
    auto* owner = menu->addComponent<engine::Canvas>();
    // The routine runs on the menu's own component here, not on the coordinator as it does at the
    // first start.
    owner->routines().start(ads.ShowGDPRConsentDialogAndWait());
    w.runFor(0.1);
    engine::Object* toggle = w.h.engine.find(consent::Dialog::toggleName("Ads"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->getComponent<engine::Toggle>()->isOn());
    ASSERT_TRUE(w.tap(consent::Dialog::kCloseName));
    w.runFor(0.2);
    EXPECT_TRUE(button->activeSelf());
    // Closing without a change keeps the earlier refusal and does not turn it into an acceptance.
    EXPECT_EQ(w.store.getInt(game::keys::GDPR_Ads, 0), 1);
}

TEST(Consent, AnUnreachableEndpointShowsNoDialogAndKeepsPolling) {
    // The empty body makes the constructor script a network error for the query.
    AdWorld w("");
    w.start();
    // Covers the 3 s start of the networks and several polls, none of which may decide the status.
    w.runFor(4);
    EXPECT_EQ(game::GDPRChecker::m_isGDPRApplicable, -1);
    EXPECT_EQ(w.logCount("GDPR status: "), 0);
    EXPECT_FALSE(consent::Dialog::isVisible(w.h.engine));
    EXPECT_TRUE(game::ADS::getConsentStatus());
    // A late answer (a later status) is still picked up by the poll.
    game::GDPRChecker::m_isGDPRApplicable = 1;
    // One poll interval of a second and a small margin: the poll must still be running after the
    // failed query.
    w.runFor(1.1);
    EXPECT_TRUE(consent::Dialog::isVisible(w.h.engine));
}

}  // namespace
