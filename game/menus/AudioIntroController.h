#pragma once
// The music player of the menus, on the object "AudioIntroController". One
// lives per process: the first copy survives scene loads, every later copy
// (the start menu brings one each time it loads) removes itself at once. It
// plays while music is on ("enable_music" 1, read with 1), follows the music
// switch through Start_menu::musicStateChanged, and the level scene stops its
// audio source.
//
// The clip is a resource name (scene data); it is loaded on the first play,
// one frame after the player starts, so loading it never holds up the first
// frame of the menu.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Signal.h"

namespace game {

class AudioIntroController : public engine::Component {
  public:
    // True while the surviving copy exists (the engine decides which copy
    // survives; this only tells).
    static bool started;

    // ---- scene data
    std::string clipName = "sounds/menu_music";

    // Starts the music when it is switched on and not playing already.
    void play();
    void stop();
    // Whether the music sounds (or is about to, once its clip is loaded).
    bool playing() const;

  protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

  private:
    void stateChanged();
    engine::Routine loadAndPlay();
    engine::AudioSource* source() const;

    bool survivor_ = false;
    bool loading_ = false;
    engine::Signal<>::Id subscription_ = 0;
};

}  // namespace game
