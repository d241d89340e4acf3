#pragma once
// Shows the adverts of the development ad network over the whole screen, the
// way a phone shows a network's full-screen advert over the app: above
// everything (a screen fade included), taking every tap, with game time and
// game audio paused until it closes.
//
// - Interstitial: the creative; the close control "ad_close" appears after
//   kCloseDelay seconds.
// - Rewarded video: the creative, gently animated, with a countdown of
//   kVideoSeconds and a progress bar; the reward is earned when the countdown
//   ends; "ad_close" is there from the start and closing early skips it.
// - App-open: a card with the creative and a continue control "ad_continue".
// Times are real (unscaled) seconds, as game time stands still meanwhile.
// The layer shows its whole 1280 x 720 layout at every window size (see
// overlayui::FitWholeLayout); the label "ad_badge", the countdown and the
// close control keep to the screen's top corners. The layer's own texts ("ad_label", "ad_reward_in"
// with {0} for the seconds left, "ad_reward_earned", "ad_continue") follow the game's language.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "platform/ads/DevAdNetwork.h"

namespace game {

class AdOverlay : public engine::Component, public platform::ads::AdPresenter {
  public:
    static constexpr double kCloseDelay = 3;
    static constexpr double kVideoSeconds = 15;
    static constexpr const char* kObjectName = "AdOverlay";

    bool present(platform::ads::AdKind kind,
                 std::shared_ptr<const platform::ads::Creative> creative, Events events) override;
    bool showing() const override { return showing_; }
    // Closes the advert on the screen (the close or continue control).
    void close();
    // Real seconds since the advert appeared.
    double elapsed() const { return elapsed_; }

  protected:
    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

  private:
    void build();
    void buildVideoParts(engine::Object& layer);
    void buildControls(engine::Object& layer);
    void setShown(bool shown);

    bool showing_ = false;
    platform::ads::AdKind kind_ = platform::ads::AdKind::Interstitial;
    Events events_;
    double elapsed_ = 0;
    bool rewarded_ = false;
    std::shared_ptr<const platform::ads::Creative> creative_;
    std::shared_ptr<engine::Sprite> sprite_;
    engine::Ref<engine::Object> layer_, card_, close_, continue_, countdown_, progress_, badge_;
    engine::Ref<engine::Image> creativeImage_;
};

}  // namespace game
