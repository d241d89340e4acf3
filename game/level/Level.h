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
// others are filled here. Level holds the scene's data and the round and runs
// the start and frame steps in their order; the jobs are done by its parts
// (game/level/LevelParts.h).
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
#include "game/level/LevelObjects.h"
#include "game/level/LevelRound.h"
#include "game/presentation/Feedback.h"
#include "game/presentation/ScreenFader.h"
#include "platform/random/Random.h"

namespace game {

class LevelBuilder;
class LevelTitle;
class LevelSound;
class LevelZoom;
class LevelCountdown;
class LevelPause;
class LevelHints;
class LevelFinds;
class LevelVictory;
class LevelExit;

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
    // The rules of this play and their state: the finds (destroy_count since
    // the last batch, destroyed_count in the level), the remaining seconds
    // (timer), pause and gameover.
    LevelRound round{Level_Manager::getTimer()};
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

    // The scene's named objects, found when the scene starts.
    LevelObjects objects;

    // The parts that do the level's jobs (game/level/LevelParts.h), added with
    // Level by addLevel.
    struct Parts {
        engine::Ref<LevelBuilder> builder;
        engine::Ref<LevelTitle> title;
        engine::Ref<LevelSound> sound;
        engine::Ref<LevelZoom> zoom;
        engine::Ref<LevelCountdown> countdown;
        engine::Ref<LevelPause> pause;
        engine::Ref<LevelHints> hints;
        engine::Ref<LevelFinds> finds;
        engine::Ref<LevelVictory> victory;
        engine::Ref<LevelExit> exit;
    } parts;

    // ---- the steps the scene's buttons, its items and tests call; each is
    // done by one of the parts.
    // Reads the level's description and pictures and creates its items and
    // panel entries.
    void loadlevel(int index);
    // Asks for four random items not asked for yet: their entries burn in at
    // the panel heights 140, 50, -40, -130 and the items start catching taps.
    void initializeItems();
    void playMusic();
    // Plays "sounds/<name>" once at volume (0..1) when sounds are on.
    void playSoundByName(const std::string& name, float volume);
    // Counts a find reported by a tapped item (ignored while paused): the find
    // sound, the entry burns away, the found-effect at the item's centre, a new
    // batch every fourth find, and the win at the twelfth.
    void destroyItems(engine::Object* item);
    // The victory overlay: this play's time, the best time stored before it,
    // the stars, and on a first three-star win one chance in four of a hint.
    void showBackgroundWin();
    void loadNextLevel();
    void rating_yes();
    void rating_no();
    // The hint button: marks the first asked-for item without a marker and
    // spends a hint; with none left and a video ready, the video offer.
    void showHint();
    // Opens the video offer (pausing) or closes it (resuming).
    void clickRewardVideoBkg();
    // Closes the offer and shows the video; its reward sets the count to 2.
    void showVideoRewardAds();
    // A tap on the picture that no item took: 3 s off the timer.
    void missClick();
    void buttonPause();
    void setPause(bool status);
    // The exit dialog: opens and pauses, closes and resumes, or leaves for the
    // level selection through the fade.
    void button_back();
    void button_exit_no();
    void button_exit_yes();
    // Replays the level through the fade.
    void btnReloadLevel();
    // The device's back key.
    void backKey();
    engine::Object* hintButton() const;

  protected:
    void onStart() override;
    void onUpdate() override;
};

// Adds Level and its parts to the scene's manager object.
Level* addLevel(engine::Object& manager);

}  // namespace game
