#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "game/level/Level.h"
#include "game/level/LevelParts.h"
#include "platform/store/Store.h"

// The level in play: its sounds, the pinch zoom, the countdown and misses,
// and the pause with the exit question.
namespace game {
namespace {

constexpr int kMusicTracks = 4;
constexpr float kZoomPerPixel = 0.005f;
constexpr float kZoomMin = 1, kZoomMax = 2;
constexpr float kRecentrePerPixel = 18;
constexpr double kPenaltyPopupSeconds = 0.9;

}  // namespace

// ---------------------------------------------------------------- sound

platform::Random& LevelSound::random() {
    return level_.random ? *level_.random : platform::defaultRandom();
}

void LevelSound::playMusic() {
    int track = 0;
    do {
        track = random().range(1, kMusicTracks);
    } while (track == Level_Manager::getLastMusic());
    Level_Manager::setLastMusic(track);

    if (platform::defaultStore().getInt(keys::enable_music, 1) != 1) return;
    auto* source = level_.music_source.get();
    if (!source) return;
    source->clip = engine::AudioClip::load(engine(), "sounds/music" + std::to_string(track));
    if (source->clip) source->play();
}

void LevelSound::playSoundByName(const std::string& name, float volume) {
    if (platform::defaultStore().getInt(keys::enable_sounds, 1) != 1) return;
    auto* source = level_.sounds_source.get();
    if (!source) return;
    if (auto clip = engine::AudioClip::load(engine(), "sounds/" + name)) {
        source->playOneShot(clip, volume);
    }
}

void LevelSound::followPause() {
    auto* music = level_.music_source.get();
    if (!music) return;
    if (level_.round.pause || level_.round.gameover) {
        music->pause();
    } else {
        music->unPause();
    }
}

// ---------------------------------------------------------------- zoom

void LevelZoom::zoomStep() {
    const engine::Input* input = engine::Input::of(engine());
    if (!input) return;
    const int count = input->touchCount();
    engine::Vec3& zoom = level_.zoom;
    if (count == 2) {
        const engine::Touch a = input->touch(0), b = input->touch(1);
        const engine::Vec2 aPrev = a.position - a.deltaPosition;
        const engine::Vec2 bPrev = b.position - b.deltaPosition;
        // Positive when the fingers moved together (zooming out).
        const float d = engine::distance(aPrev, bPrev) - engine::distance(a.position, b.position);
        zoom.z = 1;
        zoom.x = std::clamp(zoom.x - kZoomPerPixel * d, kZoomMin, kZoomMax);
        zoom.y = std::clamp(zoom.y - kZoomPerPixel * d, kZoomMin, kZoomMax);
        if (auto* content = level_.image1.get()) {
            engine::Object& o = *content->object();
            o.transform().setLocalScale(zoom);
            if (d > 0) {
                // Draw the picture back towards the centre of the view.
                const engine::Vec3 p = o.transform().localPosition();
                const float dist = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
                const float step = kRecentrePerPixel * std::fabs(d);
                const engine::Vec3 next = dist <= step ? engine::Vec3{} : p - p * (step / dist);
                placeLocal(o, next);
            }
        }
    }
    if (auto* scroll = level_.SR_image1.get()) {
        if (count == 2) scroll->setEnabled(false);
        if (count == 1) scroll->setEnabled(true);
    }
}

// ---------------------------------------------------------------- countdown and misses

void LevelCountdown::setTimer() {
    const float timer = level_.round.timer;
    if (auto* urgency = level_.timer_urgency.get()) urgency->show(timer);
    if (timer >= 0) {
        if (auto* t = level_.timer_game.get()) {
            t->setText(Level_Manager::convertTime(static_cast<std::int32_t>(timer)));
        }
        return;
    }
    // Out of time: the level is lost once. Nothing is stored, so the lock and
    // best time stay as they were; the display keeps its last value.
    if (!level_.round.loseIfOutOfTime()) return;
    showBackgroundLose();
    level_.playSoundByName("lose", 0.8f);
    setInteractable(level_.panelButtons, false);
}

void LevelCountdown::showBackgroundLose() {
    showFadedIn(level_.background_black.get(), 0.5f, 0.5f);
    showFadedIn(level_.background_lose.get(), 1, 0.5f);
}

void LevelCountdown::missClick() {
    if (!level_.round.miss()) return;  // the timer may go below zero: the next frame ends the level
    level_.playSoundByName("miss_click", 0.8f);
    markMiss();
    popPenalty();
}

// The short mark where the tap that missed landed.
void LevelCountdown::markMiss() {
    engine::Object* area = level_.objects.area.get();
    const engine::Input* input = engine::Input::of(engine());
    if (!area || !input || !input->pointerSeen() || !level_.miss_mark_template.build) return;
    // On the picture, so it moves with a zoom or a pan while it shows.
    const engine::Vec2 at = engine::screenToLocal(*area, input->pointerPosition());
    engine::Object* mark = engine().instantiate(level_.miss_mark_template, area);
    placeLocal(*mark, {at.x, at.y, -5});
}

// The seconds lost, popping up under the countdown.
void LevelCountdown::popPenalty() {
    engine::Object* parent = level_.objects.timer.get();
    if (!parent) return;
    engine::Object* popup = engine().instantiate(level_.penalty_timer_template, parent);
    popup->transform().setLocalScale({1, 1, 0});
    placeLocal(*popup, {0, 0, 0});
    engine::Ref<engine::Object> ref(popup);
    routines().invoke(
        [this, ref] {
            if (engine::Object* o = ref.get()) engine().destroy(o);
        },
        kPenaltyPopupSeconds);
}

// ---------------------------------------------------------------- pause and the exit question

void LevelPause::buttonPause() {
    setPause(!level_.round.pause);
}

void LevelPause::setPause(bool status) {
    if (auto* animator = level_.pauseAnimation.get()) animator->setBool("isPause", status);
    level_.round.pause = status;
    showPauseFace(status);
    if (!status) {
        if (auto* o = level_.background_exit.get()) o->setActive(false);
        if (auto* o = level_.background_rewardVideo.get()) o->setActive(false);
    }
}

// The pause button shows play while paused.
void LevelPause::showPauseFace(bool paused) {
    engine::Object* o = level_.objects.pauseButton.get();
    if (!o) return;
    const auto& face = paused ? level_.btnPlay1 : level_.btnPause1;
    if (auto* image = o->getComponent<engine::Image>()) image->sprite = face;
    if (auto* b = o->getComponent<engine::Button>()) {
        // The face is the image's own sprite; every state but pressed
        // is left empty and so shows it.
        b->normalSprite = face;
        b->highlightedSprite = nullptr;
        b->selectedSprite = nullptr;
        b->disabledSprite = nullptr;
        b->pressedSprite = paused ? level_.btnPlay2 : level_.btnPause2;
        b->refreshState();
    }
}

void LevelPause::button_back() {
    if (auto* o = level_.background_exit.get()) o->setActive(true);
    setPause(true);
}

void LevelPause::button_exit_no() {
    if (auto* o = level_.background_exit.get()) o->setActive(false);
    setPause(false);
}

void LevelPause::backKey() {
    auto shown = [](const engine::Ref<engine::Object>& o) { return o && o->activeSelf(); };
    const Level& l = level_;
    if (shown(l.bkgRating)) {
        level_.rating_no();
    } else if (shown(l.background_rewardVideo)) {
        level_.clickRewardVideoBkg();
    } else if (shown(l.background_exit)) {
        button_exit_no();
    } else if (l.round.gameover || l.parts.exit->leaving() || shown(l.background_win) ||
               shown(l.background_lose) || shown(l.background_game_completed)) {
        // The level is over: its overlay's buttons lead on.
    } else if (auto* anim = l.pauseAnimation.get(); anim && anim->getBool("isPause")) {
        setPause(false);
    } else if (!l.round.pause) {
        button_back();
    }
}

}  // namespace game
