#pragma once
// The parts of the level scene's controller: components on "GameManager"
// beside Level, one job each. Level holds the scene's data and the round and
// drives the parts in its start and frame steps; the parts read and write
// that data and reach one another through Level::parts. A part keeps a plain
// reference to its Level: both live on the same object and die with it.
//
// Also the small steps the level's components share.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "platform/random/Random.h"

namespace game {

class Level;
struct DataLevel;

// Places a UI element's pivot in its parent's space, depth included.
inline void placeLocal(engine::Object& o, engine::Vec3 p) {
    engine::setLocalPositionXY(o, {p.x, p.y});
    o.transform().setLocalPosition(p);
}

// Gives `image` a material of its own, so animating one never touches
// another: a copy of its material, or a new one of `effect` when it has none;
// `variable` starts at `start`.
inline std::shared_ptr<engine::Material> ownMaterial(engine::Image& image, const char* name,
                                                     engine::Effect effect,
                                                     const std::string& variable, float start) {
    auto mat = image.material ? image.material->clone()
                              : std::make_shared<engine::Material>(
                                    name, effect, std::vector<std::string>{variable});
    image.material = mat;
    mat->setFloat(variable, start);
    return mat;
}

// Activates an overlay and fades its image in from 0 to `alpha`.
void showFadedIn(engine::Object* overlay, float alpha, float seconds);

// Makes every button of the list interactable or not.
void setInteractable(const std::vector<engine::Ref<engine::Button>>& buttons, bool on);

// The base of the parts: the Level they serve.
class LevelPart : public engine::Component {
  public:
    explicit LevelPart(Level& level) : level_(level) {}

  protected:
    Level& level_;
};

// Builds the level from its archive: the picture, one item and one hidden
// panel entry per described item; then asks for the items a batch at a time.
class LevelBuilder : public LevelPart {
  public:
    using LevelPart::LevelPart;
    // A description that can't be read leaves the picture empty with a
    // message over it, and the level never starts.
    void loadlevel(int index);
    // Four random items not asked for yet (nothing when fewer are left).
    void initializeItems();
    // The panel entry of item number k (1-based), asked for or not; null
    // when there is none.
    engine::Object* entry(int k) const;
    bool unplayable() const { return unplayable_; }

  private:
    void showUnreadable(int index);
    engine::Object* createItem(std::size_t i, const DataLevel& data,
                               std::shared_ptr<engine::Sprite> sprite);
    engine::Object* createEntry(std::size_t i, const DataLevel& data,
                                std::shared_ptr<engine::Sprite> sprite);
    bool unplayable_ = false;
    std::vector<engine::Ref<engine::Object>> entries_;
};

// The title over the picture: the level number and name for 2 s, then a fade
// of about 100 frames; then the first batch, and the game is released.
class LevelTitle : public LevelPart {
  public:
    using LevelPart::LevelPart;
    engine::Routine fade_app_name();

  private:
    void hideLaterSparks();
    void writeTitle(engine::Object& title);
};

// The level's music and short sounds.
class LevelSound : public LevelPart {
  public:
    using LevelPart::LevelPart;
    // A track 1..4 other than the last one of this run, played when music is on.
    void playMusic();
    // Plays "sounds/<name>" once at volume (0..1) when sounds are on.
    void playSoundByName(const std::string& name, float volume);
    // Keeps the music paused while the game is halted.
    void followPause();
    // Level::random, or the process-wide source.
    platform::Random& random();
};

// The pinch zoom of the picture and the pan of its scroll view.
class LevelZoom : public LevelPart {
  public:
    using LevelPart::LevelPart;
    void zoomStep();
};

// The countdown, misses and the defeat.
class LevelCountdown : public LevelPart {
  public:
    using LevelPart::LevelPart;
    // Shows the remaining whole seconds; ends the level once below zero.
    void setTimer();
    // A tap on the picture that no item took: 3 s off and a pop-up.
    void missClick();

  private:
    void showBackgroundLose();
    void markMiss();
    void popPenalty();
};

// The pause, the exit question and the device's back key.
class LevelPause : public LevelPart {
  public:
    using LevelPart::LevelPart;
    void buttonPause();
    // Enters or leaves the pause; leaving closes the exit and video dialogs.
    void setPause(bool status);
    void button_back();
    void button_exit_no();
    // Closes the topmost question or panel, or during play asks whether to
    // leave; a won or lost level leaves the key to its own buttons.
    void backKey();

  private:
    void showPauseFace(bool paused);
};

// The hint button, its markers and the rewarded-video offer.
class LevelHints : public LevelPart {
  public:
    using LevelPart::LevelPart;
    // Every 3 s: the stored count on the button, and the video face when
    // none are left and a video is ready.
    engine::Routine hintStateChecker();
    // The second child of the parent of the parent of the count text; null
    // when the scene has none.
    engine::Object* hintButton() const;
    void showHint();
    void clickRewardVideoBkg();
    void showVideoRewardAds();
    void showHintAddBtn();
    void closeHintAddBtn();
    engine::Routine animHint(engine::Ref<engine::Object> hint);

  private:
    bool rewardedVideoReady() const;
    engine::Object* unmarkedTapArea() const;
    void setHintFace(const std::shared_ptr<engine::Sprite>& face,
                     const std::shared_ptr<engine::Sprite>& pressed, bool badge);
};

// Counts the finds the items report.
class LevelFinds : public LevelPart {
  public:
    using LevelPart::LevelPart;
    void destroyItems(engine::Object* item);

  private:
    void showFoundEffect(engine::Object& item);
};

// The won level: its stored result, the victory overlay and the blur of the
// picture behind it.
class LevelVictory : public LevelPart {
  public:
    using LevelPart::LevelPart;
    void win();
    void showBackgroundWin();
    engine::Routine setBlurToImageHead();
    void unlockNextLevel();

  private:
    struct ItemBlur {
        std::shared_ptr<engine::Material> material;
        float scale;  // blur intensity relative to the picture's
    };
    // At victory the items nobody found blur and dim with the picture, each
    // through a material of its own.
    std::vector<ItemBlur> blurUnfoundItems(engine::Image& head);
    void writeResults(engine::Object& win, std::int32_t best);
};

// Leaving the level: the exit, the replay, the next level (through the
// one-time rating request) and the start menu.
class LevelExit : public LevelPart {
  public:
    using LevelPart::LevelPart;
    void button_exit_yes();
    void btnReloadLevel();
    void reloadLevel();
    void exitLevel();
    void disableBackgroundBlack();
    // The rating request once level 8 is open, otherwise the fade and the
    // next level (or the selection, or the completion overlay).
    void loadNextLevel();
    void rating_yes();
    void rating_no();
    void loadStartMenu();
    void showOurApps();
    // The next-level routine has started: later taps start no other.
    bool leaving() const { return leaving_; }

  private:
    // Turns the screen black and calls `then` one second later.
    void fadeOutThen(void (LevelExit::*then)());
    engine::Routine loadNextLevel_Cor();
    bool leaving_ = false;
};

}  // namespace game
