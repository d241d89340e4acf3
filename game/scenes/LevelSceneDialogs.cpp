#include <string>
#include <utility>

#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "game/level/CameraShake.h"
#include "game/level/LevelObjects.h"
#include "game/level/LevelParts.h"
#include "game/level/StarController.h"
#include "game/scenes/LevelSceneKit.h"

// The level scene's dialogs: the dimming layer, the exit question, defeat,
// victory, the completed game, the rewarded-video offer and the rating request.
namespace game::levelscene {
namespace {

using kit::bindClick;
using kit::element;
using kit::image;
using kit::ribbonTitleWidth;
using kit::spriteButton;
using kit::termText;
using kit::text;
using kit::uiSprite;

// The victory overlay. Its children by position: 1 the ribbon (faded in
// first), 3 and 4 the labels of this play's time and the best time (the times
// are appended), 5 to 7 the stars (switched on by the result); the empty star
// slots sit on the panel (child 0) so they are drawn beneath the stars.
Object* buildWinDialog(Object& canvas, const DialogArt& art, Level* level) {
    Object* win = dialog(canvas, level_objects::victory, art.frame, art.bannerWin, "level_won");
    Object* panel = win->child(0);
    panel->transform().rect().sizeDelta = {540, 390};
    panel->transform().rect().anchoredPosition = {0, -20};

    const Vec2 starAt[3] = {{-100, 60}, {0, 78}, {100, 60}};
    const float starSize[3] = {78, 96, 78};
    auto emptyStar = uiSprite("star_empty"), fullStar = uiSprite("star_full");
    for (int k = 0; k < 3; ++k) {
        image(*element(*panel, "star_slot_" + std::to_string(k + 1), starAt[k] - Vec2{0, -20},
                       {starSize[k], starSize[k]}),
              emptyStar);
    }
    // The time labels, each on a soft band of its own.
    auto band = uiSprite("time_band");
    const char* labels[2] = {"level_your_time", "level_best_time"};
    const char* names[2] = {"text_time", "text_best"};
    for (int k = 0; k < 2; ++k) {
        const Vec2 at{k == 0 ? -118.0f : 118.0f, -32};
        Object* holder =
            element(*panel, std::string("band_") + names[k], at - Vec2{0, -20}, {220, 75});
        image(*holder, band);
        Object* label = element(*win, names[k], at, {210, 72});  // children 3 and 4
        termText(*label, labels[k], 28, kInk);
    }
    for (int k = 0; k < 3; ++k) {
        Object* star =
            element(*win, "star_" + std::to_string(k + 1), starAt[k], {starSize[k], starSize[k]});
        image(*star, fullStar);
        // Hidden until its animation drops it in from above, large and clear.
        star->transform().setLocalScale({0, 0, 1});
        auto* anim = star->addComponent<engine::SimpleAnimation>();
        anim->playOnEnable = false;
        anim->clip = {engine::AnimEffect::scale(nullptr, engine::Vec3{2.8f, 2.8f, 1},
                                                engine::Vec3{1, 1, 1}, 1.0f, engine::Ease::InCubic),
                      engine::AnimEffect::fade(nullptr, 0.0f, 1.0f, 0.5f)};
        star->addComponent<StarController>();
        star->setActive(false);
    }
    wideButton(*win, "button_to_levels", {-110, -145}, "level_to_levels", art.wide, level,
               &Level::button_exit_yes);
    wideButton(*win, "button_next", {110, -145}, "level_next", art.green, level,
               &Level::loadNextLevel);
    // A few canvas units of shake as each star lands.
    win->addComponent<CameraShake>()->shakeAmount = 8;
    return win;
}

enum class Ribbon { None, Win, Lose };

// A dialog with a text under its title and two wide buttons, and the level's
// field that holds it.
struct DialogSpec {
    const char* name;
    Ribbon ribbon;
    const char* caption;
    const char* textName;
    const char* textTerm;
    Vec2 textAt, textSize;
    float buttonsY;
    struct Choice {
        const char* name;
        const char* term;
        bool green;
        void (LevelExit::*handler)();
    } left, right;
    engine::Ref<Object> Level::*field;
};

// clang-format off
const DialogSpec kDialogs[] = {
    {"background_lose", Ribbon::Lose, "level_lost", "text_lose", "level_lost_text",
     {0, 20}, {400, 90}, -90,
     {"button_replay", "level_replay", true, &LevelExit::btnReloadLevel},
     {"button_to_levels", "level_to_levels", false, &LevelExit::button_exit_yes},
     &Level::background_lose},
    {"background_game_completed", Ribbon::Win, "level_game_completed", "text_completed",
     "level_game_completed_text", {0, 20}, {400, 110}, -100,
     {"button_menu", "level_menu", false, &LevelExit::loadStartMenu},
     {"button_our_apps", "level_our_apps", true, &LevelExit::showOurApps},
     &Level::background_game_completed},
    {"bkgRating", Ribbon::None, "level_rate_question", "text_rating", "level_rate_text",
     {0, 0}, {400, 100}, -100,
     {"button_rate_no", "level_rate_no", false, &LevelExit::rating_no},
     {"button_rate_yes", "level_rate_yes", true, &LevelExit::rating_yes},
     &Level::bkgRating},
};
// clang-format on

Object* buildDialog(Object& canvas, const DialogArt& art, Level* level, const DialogSpec& d) {
    const Sprite none;
    const Sprite& ribbon = d.ribbon == Ribbon::Win    ? art.bannerWin
                           : d.ribbon == Ribbon::Lose ? art.bannerLose
                                                      : none;
    Object* o = dialog(canvas, d.name, art.frame, ribbon, d.caption);
    termText(*element(*o, d.textName, d.textAt, d.textSize), d.textTerm, ribbon ? 30 : 28, kInk);
    for (const auto& [choice, x] : {std::pair{d.left, -105.0f}, std::pair{d.right, 105.0f}}) {
        wideButton(*o, choice.name, {x, d.buttonsY}, choice.term,
                   choice.green ? art.green : art.wide, level->parts.exit.get(), choice.handler);
    }
    level->*d.field = engine::Ref<Object>(o);
    return o;
}

}  // namespace

void buildDialogs(Object& canvas, Level* level) {
    Object* black = overlay(canvas, "background_black");
    image(*black, nullptr, {0, 0, 0, 1}, true);  // faded in to half
    black->setActive(false);
    level->background_black = engine::Ref<Object>(black);

    const DialogArt art;
    Object* exitDialog =
        dialog(canvas, "background_exit", art.frame, nullptr, "level_exit_question");
    wideButton(*exitDialog, "button_exit_yes", {-105, -90}, "level_exit_yes", art.wide, level,
               &Level::button_exit_yes);
    wideButton(*exitDialog, "button_exit_no", {105, -90}, "level_exit_no", art.green, level,
               &Level::button_exit_no);
    level->background_exit = engine::Ref<Object>(exitDialog);

    buildDialog(canvas, art, level, kDialogs[0]);  // defeat
    level->background_win = engine::Ref<Object>(buildWinDialog(canvas, art, level));
    buildDialog(canvas, art, level, kDialogs[1]);  // the game completed

    Object* reward =
        dialog(canvas, "background_rewardVideo", art.frame, nullptr, "level_hint_offer");
    image(*element(*reward, "icon_video", {-150, 0}, {72, 72}), uiSprite("icon_video"));
    termText(*element(*reward, "text_offer", {40, 0}, {280, 100}), "level_hint_offer_text", 28,
             kInk);
    wideButton(*reward, "button_watch", {105, -100}, "level_hint_watch", art.green, level,
               &Level::showVideoRewardAds);
    wideButton(*reward, "button_no_video", {-105, -100}, "level_hint_close", art.wide, level,
               &Level::clickRewardVideoBkg);
    level->background_rewardVideo = engine::Ref<Object>(reward);

    buildDialog(canvas, art, level, kDialogs[2]);  // the rating request
}

}  // namespace game::levelscene
