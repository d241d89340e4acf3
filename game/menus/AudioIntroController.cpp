/*
 * Keeps a single menu music player and matches its sound to the stored music setting. onCreate
 * settles whether this copy survives, and onStart, play and onDestroy do nothing for a copy that
 * didn't. A play without a clip goes through loadAndPlay, while later ones start the source
 * directly; loading_ marks the wait so that repeated calls don't start a second load.
 */
#include "game/menus/AudioIntroController.h"

#include "engine/audio/AudioClip.h"
#include "game/core/Keys.h"
#include "game/menus/Start_menu.h"
#include "platform/store/Store.h"

namespace game {

bool AudioIntroController::started = false;

namespace {

bool musicOn() {
    return platform::defaultStore().getInt(keys::enable_music, 1) == 1;
}

}  // namespace

void AudioIntroController::onCreate() {
    survivor_ = keepSingleInstance<AudioIntroController>();
    if (survivor_) started = true;
}

void AudioIntroController::onStart() {
    if (!survivor_) return;
    subscription_ =
        Start_menu::musicStateChanged().add([self = engine::Ref<AudioIntroController>(this)] {
            if (auto* m = self.get()) m->stateChanged();
        });
    play();
}

void AudioIntroController::onDestroy() {
    // A rejected copy never subscribed, and clearing started here would hide the surviving one.
    if (!survivor_) return;
    Start_menu::musicStateChanged().remove(subscription_);
    started = false;
}

engine::AudioSource* AudioIntroController::source() const {
    return getComponent<engine::AudioSource>();
}

void AudioIntroController::play() {
    if (!survivor_ || !musicOn()) return;
    engine::AudioSource* s = source();
    if (!s || s->isPlaying() || loading_) return;
    if (!s->clip) {
        loading_ = true;
        routines().start(loadAndPlay());
        return;
    }
    s->play();
}

engine::Routine AudioIntroController::loadAndPlay() {
    // Lets the frame that asked for the music reach the screen first.
    co_await engine::nextFrame();
    loading_ = false;
    engine::AudioSource* s = source();
    if (!s) co_return;
    if (!s->clip) s->clip = engine::AudioClip::load(engine(), clipName);
    // A frame has passed since play made these checks, so they are made again.
    if (s->clip && musicOn() && !s->isPlaying()) s->play();
}

void AudioIntroController::stop() {
    // stopAll can end loadAndPlay before it clears loading_; left set, it would make every later
    // play return early.
    loading_ = false;
    routines().stopAll();
    if (auto* s = source()) s->stop();
}

bool AudioIntroController::playing() const {
    if (loading_) return true;
    const engine::AudioSource* s = source();
    return s && s->isPlaying();
}

void AudioIntroController::stateChanged() {
    if (musicOn()) {
        play();
    } else {
        stop();
    }
}

}  // namespace game
