/*
 * Draws the full-screen adverts of the development ad network and runs their timing. onCreate()
 * builds one hidden layer and registers the object as the network's presenter; present() then fits
 * that layer to the advert kind, onUpdate() advances it by real time and close() hides it. The
 * outcome goes back through events_: shown from present(), rewarded from onUpdate(), closed from
 * close(). showing_ gates all of this: while it is set a second advert is refused, and while it is
 * clear updates and closes do nothing.
 */
#include "game/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/Layout.h"
#include "game/ads/consent/OverlayUi.h"
#include "game/services/Localization.h"
#include "game/ui/SceneKit.h"

namespace game {

namespace {

using platform::ads::AdKind;

constexpr int kSortOrder = 1000;
constexpr engine::Vec2 kCardCreative{800, 450};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr float kProgressWidth = 1100;
constexpr float kMargin = 16;       // from the screen's edges
constexpr float kBadgeWidth = 120;  // room for "Ad" in every language
constexpr float kTopRow = 80;       // reference units kept clear above the creative
constexpr float kBottomRow = 40;    // and below it, for the progress bar
// (40 - 80) / 2 = -20: a creative stretched over the layer moves 20 units down, so that the height
// taken off it leaves 80 units clear above and 40 below.
constexpr float kCardCentreY = (kBottomRow - kTopRow) / 2;

}  // namespace

void AdOverlay::onCreate() {
    // A copy that is not kept must return here, before it builds a second layer or replaces the
    // first overlay as the presenter.
    if (!keepSingleInstance<AdOverlay>()) return;
    build();
    platform::ads::devAdNetwork().setPresenter(this);
}

void AdOverlay::onDestroy() {
    // A rejected copy is destroyed too; without this test it would clear the registration of the
    // overlay that stays.
    if (platform::ads::devAdNetwork().presenter() == this) {
        platform::ads::devAdNetwork().setPresenter(nullptr);
    }
    // setShown(false) is what lifts the pause and the input block, so an overlay destroyed with an
    // advert up has to call it. The closed callback does not run on this path.
    if (showing_) setShown(false);
}

void AdOverlay::build() {
    engine::Engine& e = engine();
    e.tree().beginBuild();
    // The layer shows all of its 1280 x 720 layout at every window size; the
    // label, the countdown and the close control keep to the screen's top
    // corners, the progress bar to its bottom edge.
    engine::Object* layer = overlayui::topLayer(e, "ad_layer", kSortOrder);
    layer->setParent(object(), false);
    layer_ = layer;
    // Black behind the creative; it takes every tap.
    engine::Object* back = layer->addChild("ad_blocker");
    engine::stretchToParent(*back);
    game::kit::image(*back, nullptr, {0.02f, 0.02f, 0.04f, 1}, true);

    engine::Object* card = game::kit::element(*layer, "ad_card", {0, 0}, kCardCreative);
    card_ = card;
    engine::Object* creative = card->addChild("ad_creative");
    engine::stretchToParent(*creative);
    auto* img = game::kit::image(*creative, nullptr);
    img->preserveAspect = true;
    creativeImage_ = img;

    buildVideoParts(*layer);
    buildControls(*layer);
    e.tree().endBuild();
    // The finished layer waits hidden. Its objects serve every later advert; present() only
    // changes their contents and visibility.
    layer->setActive(false);
}

// The advert label, the rewarded video's countdown and its progress bar.
void AdOverlay::buildVideoParts(engine::Object& layer) {
    engine::Object* badge = layer.addChild("ad_badge");
    overlayui::pin(*badge, {0, 1}, {kMargin, -kMargin}, {kBadgeWidth, 36});
    game::kit::image(*badge, nullptr, {1.0f, 0.78f, 0.2f, 1});
    engine::Object* badgeText = badge->addChild("text");
    engine::stretchToParent(*badgeText);
    overlayui::termLabel(*badgeText, "ad_label", 22, {0.15f, 0.1f, 0.05f, 1}, true);
    badge_ = badge;

    engine::Object* countdown = layer.addChild("ad_countdown");
    // The left offset is 2 * 16 + 120 = 152: the margin, the badge's width and one more margin.
    overlayui::pin(*countdown, {0, 1}, {2 * kMargin + kBadgeWidth, -kMargin + 2}, {420, 40});
    overlayui::label(*countdown, "", 24, kWhite, true)->align = engine::TextAlign::Left;
    countdown_ = countdown;

    engine::Object* track = layer.addChild("ad_progress_track");
    overlayui::pin(*track, {0.5f, 0}, {0, 15}, {kProgressWidth, 10});
    game::kit::image(*track, nullptr, {1, 1, 1, 0.25f});
    engine::Object* fill = track->addChild("ad_progress");
    auto& fr = fill->transform().rect();
    // The fill is tied to the track's left edge over its full height, with its pivot on that edge,
    // so sizeDelta.x is its width and it grows to the right. It starts at 0 and onUpdate() widens
    // it.
    fr.anchorMin = {0, 0};
    fr.anchorMax = {0, 1};
    fr.pivot = {0, 0.5f};
    fr.sizeDelta = {0, 0};
    game::kit::image(*fill, nullptr, {1.0f, 0.78f, 0.2f, 1});
    progress_ = fill;
}

// The close control and the app-open advert's continue control.
void AdOverlay::buildControls(engine::Object& layer) {
    // The handlers hold a Ref and look the overlay up at the tap, so a tap that comes after the
    // component is gone does nothing.
    engine::Ref<AdOverlay> self(this);
    auto closeIt = [self] {
        if (auto* o = self.get()) o->close();
    };
    engine::Object* closeButton = layer.addChild("ad_close");
    overlayui::pin(*closeButton, {1, 1}, {-kMargin, -kMargin}, {64, 64});
    game::kit::image(*closeButton, game::kit::uiSprite("btnClose1"));
    overlayui::button(*closeButton, closeIt);
    close_ = closeButton;

    engine::Object* cont = game::kit::element(layer, "ad_continue", {0, -300}, {420, 80});
    game::kit::image(*cont, game::kit::uiSprite("button_wide_green"));
    engine::Object* contText = cont->addChild("text");
    engine::stretchToParent(*contText);
    contText->transform().rect().anchoredPosition = {0, 4};
    // The text is stretched to its button, so the size delta counts from the button's width: 420 -
    // 40 = 380 units for the words.
    contText->transform().rect().sizeDelta = {-40, 0};
    overlayui::termLabel(*contText, "ad_continue", 28, kWhite, true);
    overlayui::button(*cont, closeIt);
    continue_ = cont;
}

bool AdOverlay::present(AdKind kind, std::shared_ptr<const platform::ads::Creative> creative,
                        Events events) {
    // A refusal comes before any member changes, so the advert on the screen keeps its callbacks
    // and its elapsed time, and none of the refused advert's callbacks run.
    if (showing_ || !creative || !layer_) return false;
    kind_ = kind;
    events_ = std::move(events);
    elapsed_ = 0;
    rewarded_ = false;
    // The texture and sprite are made anew only for a different creative object. The test compares
    // pointers, and creative_ keeps the last object alive, so its address cannot come back for
    // another one.
    if (creative != creative_) {
        creative_ = creative;
        sprite_ = engine::Sprite::create(engine::Texture::create(creative->image, creative->name));
    }
    if (auto* img = creativeImage_.get()) img->sprite = sprite_;
    const bool appOpen = kind == AdKind::AppOpen;
    // The card is laid out in full each time: an app-open advert leaves other anchors behind, and
    // the rewarded animation leaves the card scaled and shifted.
    if (auto* card = card_.get()) {
        auto& r = card->transform().rect();
        if (appOpen) {
            r.anchorMin = r.anchorMax = {0.5f, 0.5f};
            r.sizeDelta = kCardCreative;
            r.anchoredPosition = {0, 40};
        } else {
            // The whole screen between the top row (label, countdown, close)
            // and the progress bar; the picture keeps its shape inside.
            r.anchorMin = {0, 0};
            r.anchorMax = {1, 1};
            // With the anchors on the layer's corners this is added to the layer's size: at a
            // height of 720 the card gets 720 - 120 = 600.
            r.sizeDelta = {0, -(kTopRow + kBottomRow)};
            r.anchoredPosition = {0, kCardCentreY};
        }
        card->transform().setLocalScale({1, 1, 1});
    }
    // An interstitial starts with the close control hidden and onUpdate() brings it after the
    // delay. An app-open advert has only the continue control.
    if (auto* o = close_.get()) o->setActive(kind == AdKind::Rewarded);
    if (auto* o = continue_.get()) o->setActive(appOpen);
    if (auto* o = countdown_.get()) o->setActive(kind == AdKind::Rewarded);
    // progress_ is the fill, so its parent, the track, is switched to hide or show both.
    if (auto* o = progress_.get()) o->parent()->setActive(kind == AdKind::Rewarded);
    setShown(true);
    // Run at once so that the countdown and the bar are right from the start and do not show the
    // last advert's final state. It also adds the current frame's time to elapsed_.
    onUpdate();
    if (events_.shown) events_.shown();
    return true;
}

// Keeps the flag, the layer, the game pause and the input block in step. Going through this method
// is what makes sure that each is undone when the advert goes.
void AdOverlay::setShown(bool shown) {
    showing_ = shown;
    if (auto* layer = layer_.get()) layer->setActive(shown);
    engine::Engine& e = engine();
    e.clock().setGamePaused(shown);
    if (auto* input = engine::Input::of(e)) input->setBlocked(shown);
}

void AdOverlay::close() {
    if (!showing_) return;
    // The callbacks are taken out and the state is cleared before closed runs, so its handler
    // finds the game resumed and may present the next advert without its events being wiped
    // afterwards. A rewarded video closed early loses its rewarded callback here.
    Events events = std::move(events_);
    events_ = {};
    setShown(false);
    if (events.closed) events.closed();
}

void AdOverlay::onUpdate() {
    if (!showing_) return;
    elapsed_ += engine().clock().unscaledDeltaTime();
    if (kind_ == AdKind::Interstitial) {
        if (auto* o = close_.get(); o && elapsed_ >= kCloseDelay) o->setActive(true);
        return;
    }
    if (kind_ != AdKind::Rewarded) return;
    const double left = std::max(0.0, kVideoSeconds - elapsed_);
    if (auto* o = countdown_.get()) {
        if (auto* t = o->getComponent<engine::Text>()) {
            const Localization& terms = localization();
            std::string line = terms.translate(left > 0 ? "ad_reward_in" : "ad_reward_earned");
            // Rounded up: 10.8 seconds left reads 11, and 1 stays until the time is over. A
            // translation without {0} is shown as it stands.
            if (const auto at = line.find("{0}"); at != std::string::npos)
                line.replace(at, 3, std::to_string(int(std::ceil(left))));
            t->setText(line);
            t->language = terms.currentLanguageCode();
        }
    }
    if (auto* o = progress_.get()) {
        // After 7.5 of 15 seconds the bar is 1100 * 0.5 = 550 units wide; the cap holds it at 1100
        // while the ended video waits to be closed.
        o->transform().rect().sizeDelta = {
            kProgressWidth * float(std::min(1.0, elapsed_ / kVideoSeconds)), 0};
    }
    // The video: the creative breathes slowly while it plays.
    if (auto* card = card_.get(); card && left > 0) {
        // The scale swings between 0.91 and 0.97, so the card stays within its area, while it
        // drifts up to 12 units to either side. When the countdown ends it stops where it is.
        const float s = 0.94f + 0.03f * float(std::sin(elapsed_ * 1.6));
        card->transform().setLocalScale({s, s, 1});
        card->transform().rect().anchoredPosition = {float(12 * std::sin(elapsed_ * 0.7)),
                                                     kCardCentreY};
    }
    // left stays 0 on every later frame, so the flag limits the reward to once per advert;
    // present() clears it. The advert remains up until it is closed.
    if (left <= 0 && !rewarded_) {
        rewarded_ = true;
        if (events_.rewarded) events_.rewarded();
    }
}

}  // namespace game
