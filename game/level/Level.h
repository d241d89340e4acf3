#pragma once
// The controller of the scene "level", on the object "GameManager".
//
// When the scene starts it asks for an interstitial advert from level 6 on,
// stops the menu music, reads the level archive (description, picture, item
// pictures), puts one item per described item on the picture and one hidden
// entry per item in the panel, shows the level's title for 2 s and fades it
// out, then asks for the first four items and releases the game. Every frame
// it applies the pinch zoom of the picture, runs the countdown and keeps the
// music paused while the game is halted.
//
// The scene builder (game/scenes/LevelScene) sets the "scene" fields; the
// others are filled here.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Animator.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "game/core/Level_Manager.h"
#include "game/level/LevelRound.h"
#include "game/presentation/Feedback.h"
#include "game/presentation/ScreenFader.h"
#include "platform/random/Random.h"

namespace game {

class Level : public engine::Component {
  public:
    // ---- scene data
    engine::Template hint_template;
    engine::Template item_template;
    engine::Template item_template_panel;
    engine::Template circle_template;
    engine::Ref<engine::Object> background_lose;
    engine::Ref<engine::Object> background_exit;
    engine::Ref<engine::Object> background_win;
    engine::Ref<engine::Object> background_black;
    engine::Ref<engine::Object> background_game_completed;
    engine::Template penalty_timer_template;
    // A short mark put where a tap found nothing.
    engine::Template miss_mark_template;
    engine::Ref<engine::Object> background_rewardVideo;
    engine::Ref<engine::Object> bkgRating;
    // Not interactable while the title shows and after the level ends.
    std::vector<engine::Ref<engine::Button>> panelButtons;
    engine::Ref<engine::Text> countHints_text;
    engine::Ref<engine::Text> timer_game;
    // Shows the last seconds' urgency on the countdown.
    engine::Ref<CountdownUrgency> timer_urgency;
    // Has the bool parameter "isPause".
    engine::Ref<engine::Animator> pauseAnimation;
    // The screen fader of "GameManager", found when the scene starts.
    engine::Ref<ScreenFader> fader;

    // ---- filled by the setup
    // Items not yet asked for, in creation order, and their panel entries
    // (element i of items_2 belongs to element i of items_1).
    std::vector<engine::Ref<engine::Object>> items_1;
    std::vector<engine::Ref<engine::Object>> items_2;
    // The rules of this play; the names below read and write its state.
    LevelRound round{Level_Manager::getTimer()};
    std::int32_t& destroy_count = round.destroy_count;      // finds since the last batch
    std::int32_t& destroyed_count = round.destroyed_count;  // finds in this level
    float& timer = round.timer;                             // remaining seconds
    bool& pause = round.pause;        // timer stopped, finds and misses ignored
    bool& gameover = round.gameover;  // the level was lost
    bool isTextItems = false;

    engine::Ref<engine::AudioSource> music_source;
    engine::Ref<engine::AudioSource> sounds_source;
    std::shared_ptr<engine::Sprite> btnPause1, btnPause2, btnPlay1, btnPlay2;
    std::shared_ptr<engine::Sprite> btnHint1, btnHint2, btnHintAdd1, btnHintAdd2;
    std::shared_ptr<engine::Material> blur_mat;
    // Scale of image1; x and y stay within 1 to 2, z is 1.
    engine::Vec3 zoom{1, 1, 1};
    // The zoomable content (the picture with the play area on it) and the
    // scroll view that pans it.
    engine::Ref<engine::Image> image1;
    engine::Ref<engine::ScrollView> SR_image1;
    // Where the draws come from. Null: each batch draw uses a fresh generator
    // seeded from the time, and the music draw the process-wide source.
    platform::Random* random = nullptr;

    // ---- steps
    // Reads the level's description and pictures and creates its items and
    // panel entries. A description that can't be read leaves the picture empty
    // with a message over it.
    void loadlevel(int index);
    // Asks for four random items not asked for yet (nothing when fewer than 4
    // are left): their entries burn in at the panel heights 140, 50, -40, -130
    // and the items start catching taps.
    void initializeItems();
    // The title: the level number and upper-cased name for 2 s, then a fade of
    // about 100 frames; then the first batch and the game is released.
    engine::Routine fade_app_name();
    // Picks a track 1..4 other than the last one of this run and plays it when
    // music is on.
    void playMusic();
    // Plays "sounds/<name>" once at volume (0..1) when sounds are on.
    void playSoundByName(const std::string& name, float volume);

    // Counts a find reported by a tapped item (ignored while paused): the find
    // sound, the entry burns away, the found-effect at the item's centre, a new
    // batch every fourth find, and the win at the twelfth.
    void destroyItems(engine::Object* item);
    // Victory: blurs and fades the picture behind the victory overlay.
    engine::Routine setBlurToImageHead();
    // The victory overlay over the dimmed screen, with the sound "win": this
    // play's time, the best time stored before it, the stars, and on a first
    // three-star win one chance in four of an extra hint.
    void showBackgroundWin();
    void unlockNextLevel();

    // ---- leaving a won level
    // The next-level button: the one-time rating request once level 8 is
    // open, otherwise the fade and the next level (or the level selection
    // when its archive is missing, or the completion overlay after the last).
    void loadNextLevel();
    // The rating request's answers; both go on to the next level, "yes"
    // first opens the game's store page.
    void rating_yes();
    void rating_no();
    void loadStartMenu();
    // The start menu, asked to open the maker's store page.
    void showOurApps();

    // ---- hints
    // The hint button: marks the first asked-for item without a marker and
    // spends a hint; with none left and a video ready, the video offer.
    void showHint();
    // Opens the video offer (pausing) or closes it (resuming).
    void clickRewardVideoBkg();
    // The offer's watch button: closes the offer and shows the video; its
    // reward sets the hint count to 2.
    void showVideoRewardAds();
    // Shrinks a new marker from 3 times its size to its own, 0.03 a frame.
    engine::Routine animHint(engine::Ref<engine::Object> hint);

    // ---- the countdown, misses, pause and leaving
    // Shows the remaining whole seconds; ends the level once the timer is
    // below zero.
    void setTimer();
    // A tap on the picture that no item took: 3 s off the timer and a pop-up
    // under "Timer" (nothing while paused).
    void missClick();
    void buttonPause();
    // Enters or leaves the pause: the "isPause" animation, the face of
    // "button_pause"; leaving also closes the exit and rewarded-video dialogs.
    void setPause(bool status);
    // The exit dialog: opens and pauses, closes and resumes, or leaves for the
    // level selection through the fade.
    void button_back();
    void button_exit_no();
    void button_exit_yes();
    // Replays the level through the fade.
    void btnReloadLevel();
    void reloadLevel();
    void exitLevel();
    void disableBackgroundBlack();
    // The device's back key: closes the topmost question or panel (the rating
    // request, the video offer, the exit question, the pause panel), or during
    // play asks whether to leave, as the on-screen back button does. A won or
    // lost level and its title leave the key to their own buttons.
    void backKey();
    // The hint button's faces: the plain one, or the offer of a video.
    void showHintAddBtn();
    void closeHintAddBtn();

    // The hint button: the second child of the parent of the parent of the
    // count text; null when the scene has none.
    engine::Object* hintButton() const;

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    // The scene's named objects, found once when the scene starts (a missing
    // one is logged then, and the steps that need it do nothing).
    struct SceneObjects {
        engine::Ref<engine::Image> head;          // "ImageHead": the picture
        engine::Ref<engine::Object> area;         // "x_y_to_0": the items' parent
        engine::Ref<engine::Object> panel;        // "panel": the entries' parent
        engine::Ref<engine::Object> message;      // "level_message", its button child 0
        engine::Ref<engine::Image> fade;          // "bkg_fade"
        engine::Ref<engine::Object> sparks;       // "level_name"
        engine::Ref<engine::Object> title;        // "Canvas (2)"
        engine::Ref<engine::Object> timer;        // "Timer": the penalty pop-ups' parent
        engine::Ref<engine::Object> pauseButton;  // "button_pause"
    };
    void findSceneObjects();
    // The level's archive is missing or unreadable: the message shows with its
    // way back to the selection, and the level never starts (timer stopped).
    bool unplayable_ = false;
    // The short mark where the tap that missed landed.
    void markMiss();
    // At victory the items nobody found blur and dim with the picture, each
    // through a material of its own.
    struct ItemBlur {
        std::shared_ptr<engine::Material> material;
        float scale;  // blur intensity relative to the picture's
    };
    std::vector<ItemBlur> blurUnfoundItems(engine::Image& head);
    // The hint button's faces, and whether its video badge shows.
    void setHintFace(const std::shared_ptr<engine::Sprite>& face,
                     const std::shared_ptr<engine::Sprite>& pressed, bool badge);
    void zoomStep();
    void showBackgroundLose();
    // Activates an overlay and fades its image in from 0 to `alpha`.
    void showFadedIn(engine::Object* overlay, float alpha, float seconds);
    // Turns the screen black and calls `then` one second later.
    void fadeOutThen(void (Level::*then)());
    engine::Routine hintStateChecker();
    engine::Routine loadNextLevel_Cor();
    bool rewardedVideoReady() const;
    void setPanelButtonsInteractable(bool on);
    platform::Random& musicRandom();
    // Set once the next-level routine has started: later taps start no other.
    bool leaving_ = false;
    SceneObjects scene_;
    // Every panel entry by item number - 1, asked for or not.
    std::vector<engine::Ref<engine::Object>> entries_;
};

}  // namespace game
