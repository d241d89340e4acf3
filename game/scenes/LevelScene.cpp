#include "game/scenes/LevelScene.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "game/core/Level_Manager.h"
#include "game/level/CameraShake.h"
#include "game/level/Item.h"
#include "game/level/Item_panel.h"
#include "game/level/Level.h"
#include "game/level/RotateHint.h"
#include "game/level/StarController.h"
#include "game/presentation/Effects.h"
#include "game/presentation/Feedback.h"
#include "game/presentation/ScreenFader.h"
#include "game/presentation/ScreenRatio.h"
#include "game/ui/Canvas.h"
#include "game/ui/SceneKit.h"

namespace game {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using kit::bindClick;
using kit::element;
using kit::image;
using kit::ribbonTitleWidth;
using kit::spriteButton;
using kit::termText;
using kit::text;
using kit::uiSprite;
using Sprite = std::shared_ptr<engine::Sprite>;

// Layout in canvas reference units (1280 x 720, origin at the centre).
constexpr Vec2 kPictureCentre{-104, -24};
constexpr Vec2 kPictureSize{1024, 576};  // the 2048 x 1152 picture at half size
constexpr Vec2 kColumnCentre{524, -24};
constexpr Vec2 kColumnSize{150, 440};
constexpr Color kInk{0.36f, 0.22f, 0.10f, 1};
constexpr Color kGold{1.0f, 0.84f, 0.45f, 1};
constexpr Color kWhite{1, 1, 1, 1};
// The found effect's tint (0.5 leaves it as drawn): a warmer gold.
constexpr Color kFoundTint{0.56f, 0.46f, 0.24f, 1};

// A button's two faces.
struct Faces {
    Sprite normal, pressed;
};

Faces faces(const std::string& normal, const std::string& pressed) {
    return {uiSprite(normal), uiSprite(pressed)};
}

// The pictures the scene's dialogs share.
struct DialogArt {
    Sprite frame = uiSprite("panel_dialog");
    Sprite bannerWin = uiSprite("banner_win");
    Sprite bannerLose = uiSprite("banner_lose");
    Faces wide = faces("button_wide", "button_wide_pressed");
    Faces green = faces("button_wide_green", "button_wide_green_pressed");
};

// A wide button with a translated caption, calling `handler` of the level.
engine::Button* wideButton(Object& parent, const std::string& name, Vec2 position,
                           const std::string& term, const Faces& look, Level* level,
                           void (Level::*handler)()) {
    Object* o = element(parent, name, position, {190, 60});
    auto* b = spriteButton(*o, look.normal, look.pressed);
    termText(*element(*o, "text", {0, 2}, {170, 46}), term, 26, kWhite);
    bindClick(*b, level, handler);
    return b;
}

// A full-screen element over its parent.
Object* overlay(Object& parent, const std::string& name) {
    Object* o = element(parent, name, {0, 0}, {0, 0});
    engine::stretchToParent(*o);
    return o;
}

// A dialog over the dimmed screen: a framed panel with a title ribbon and a
// caption; inactive until its part of the game shows it. Its full-screen
// image catches every tap, so nothing beneath it (the picture's items above
// all) can be tapped while it shows.
Object* dialog(Object& canvas, const std::string& name, const Sprite& frame, const Sprite& ribbon,
               const std::string& caption) {
    Object* o = element(canvas, name, {0, 0}, {1280, 720});
    engine::stretchToParent(*o);
    image(*o, nullptr, {0, 0, 0, 0}, true);  // keeps taps away from the picture
    Object* panel = element(*o, "panel_dialog", {0, -10}, {460, 332});
    image(*panel, frame);
    constexpr float kRibbonWidth = 420;
    if (ribbon) {
        Object* band = element(*o, "banner", {0, 150}, {kRibbonWidth, 115});
        image(*band, ribbon);
    }
    Object* title = element(*o, "text_title", {0, ribbon ? 155.0f : 60.0f},
                            {ribbon ? ribbonTitleWidth(kRibbonWidth) : 380.0f, 60});
    if (caption.empty()) {
        text(*title, "", 34, {1, 1, 1, 1}, true);
    } else {
        termText(*title, caption, 34, ribbon ? Color{1, 1, 1, 1} : kInk);
    }
    o->setActive(false);
    return o;
}

// An emitter of soft sparks on a UI element, in canvas units (the title's
// decoration, the hint marker's glints).
engine::ParticleSystem* sparks(Object& o, const std::shared_ptr<engine::Sprite>& dot, Color color,
                               float radius, float size) {
    auto* ps = o.addComponent<engine::ParticleSystem>();
    ps->emissionRate = 24;
    ps->startLifetime = 1.6f;
    ps->startSpeed = 35;
    ps->startSize = size;
    ps->emitterRadius = radius;
    ps->gravity = {0, 10};
    if (dot) ps->texture = dot->texture;
    ps->setStartColor(color);
    return ps;
}

// The victory overlay. Its children by position: 1 the ribbon (faded in
// first), 3 and 4 the labels of this play's time and the best time (the times
// are appended), 5 to 7 the stars (switched on by the result); the empty star
// slots sit on the panel (child 0) so they are drawn beneath the stars.
Object* buildWinDialog(Object& canvas, const DialogArt& art, Level* level) {
    Object* win = dialog(canvas, "background_win", art.frame, art.bannerWin, "level_won");
    Object* panel = win->child(0);
    panel->rect().sizeDelta = {540, 390};
    panel->rect().anchoredPosition = {0, -20};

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

// The controller and what has no place on a canvas: the manager, the camera
// and the two audio sources.
Level* buildManager(engine::Engine& e) {
    // The manager first: Level_Manager's creation step runs before any lookup.
    Object* manager = e.createObject("GameManager");
    manager->addComponent<Level_Manager>();
    auto* level = manager->addComponent<Level>();
    // Opens black and clears in one second.
    manager->addComponent<ScreenFader>()->fadeState = FadeState::Out;

    auto* camera = e.createObject("Main Camera")->addComponent<engine::Camera>();
    camera->orthographicSize = 3.6f;  // 100 pixels a unit on a 720-pixel screen
    camera->backgroundColor = {0.08f, 0.10f, 0.18f, 1};

    auto* music = e.createObject("music")->addComponent<engine::AudioSource>();
    music->loop = true;
    music->setVolume(0.8f);
    level->music_source = engine::Ref<engine::AudioSource>(music);
    level->sounds_source = engine::Ref<engine::AudioSource>(
        e.createObject("sounds")->addComponent<engine::AudioSource>());
    return level;
}

// The backdrop and the picture: a gold frame, then the scroll view with the
// zoomable content (the picture, the play area, the fade and the message).
void buildPicture(Object& canvas, Level* level) {
    image(*overlay(canvas, "background"), uiSprite("level_backdrop"));
    image(*element(canvas, "picture_shadow", kPictureCentre + Vec2{6, -8},
                   kPictureSize + Vec2{20, 20}),
          nullptr, {0, 0, 0, 0.45f});
    image(*element(canvas, "picture_frame", kPictureCentre, kPictureSize + Vec2{16, 16}), nullptr,
          {0.80f, 0.58f, 0.30f, 1});
    image(*element(canvas, "picture_frame_inner", kPictureCentre, kPictureSize + Vec2{6, 6}),
          nullptr, kGold);

    Object* view = element(canvas, "SR_image1", kPictureCentre, kPictureSize);
    auto* scroll = view->addComponent<engine::ScrollView>();
    Object* content = element(*view, "image1", {0, 0}, kPictureSize);
    auto* contentImage = image(*content, nullptr, {0, 0, 0, 1});
    scroll->content = engine::Ref<Object>(content);
    scroll->viewport = engine::Ref<Object>(view);
    scroll->movementType = engine::ScrollView::MovementType::Clamped;

    Object* head = overlay(*content, "ImageHead");
    image(*head, nullptr, kWhite, true);  // taps beside the items land here
    // A tap that no unlocked item takes costs time; a drag pans and taps nothing.
    auto* miss = head->addComponent<engine::Button>();
    miss->transition = engine::Selectable::Transition::None;
    bindClick(*miss, level, &Level::missClick);

    Object* area = element(*content, "x_y_to_0", {0, 0}, kPictureSize);
    area->rect().anchorMin = area->rect().anchorMax = {0, 0};
    area->rect().pivot = {0, 0};

    image(*overlay(*view, "bkg_fade"), nullptr, {0.03f, 0.04f, 0.10f, 0.6f});
    // Empty unless the level can't be read; then its button leads back to the
    // level selection.
    Object* message = element(*view, "level_message", {0, 30}, {700, 200});
    text(*message, "", 34, kWhite, true);
    const DialogArt art;
    wideButton(*message, "button_message_to_levels", {0, -150}, "level_to_levels", art.wide, level,
               &Level::button_exit_yes)
        ->object()
        ->setActive(false);

    // The picture blurs and fades behind the victory overlay.
    auto blur = std::make_shared<engine::Material>(
        "picture_blur", engine::Effect::BlurFade,
        std::vector<std::string>{"_SpriteFade", "_Blur_Intensity_1"});
    blur->setFloat("_SpriteFade", 1);
    blur->setFloat("_Blur_Intensity_1", 0);
    level->blur_mat = blur;
    level->zoom = {1, 1, 1};
    level->image1 = engine::Ref<engine::Image>(contentImage);
    level->SR_image1 = engine::Ref<engine::ScrollView>(scroll);
}

// The pause overlay dims the screen and catches its taps, and hides the
// picture behind an opaque card with the pause symbol, so a paused game cannot
// be searched; its animator shows it while "isPause" holds.
engine::Animator* buildPauseOverlay(Object& canvas) {
    Object* pausePanel = overlay(canvas, "pause_panel");
    image(*pausePanel, nullptr, {0.02f, 0.03f, 0.08f, 0.55f}, true);
    image(*element(*pausePanel, "pause_cover", kPictureCentre, kPictureSize + Vec2{16, 16}),
          nullptr, {0.06f, 0.07f, 0.15f, 1});
    image(*element(*pausePanel, "pause_icon", {kPictureCentre.x, 30}, {150, 150}),
          uiSprite("icon_pause"), kGold);
    termText(*element(*pausePanel, "pause_text", {kPictureCentre.x, -80}, {400, 60}),
             "level_paused", 44, kGold);
    pausePanel->setActive(false);
    auto* animator =
        element(canvas, "pause_animation", {0, 0}, {0, 0})->addComponent<engine::Animator>();
    animator->addState("Play", {engine::AnimEffect::hide(pausePanel)});
    animator->addState("Pause", {engine::AnimEffect::show(pausePanel),
                                 engine::AnimEffect::fade(pausePanel, 0.0f, 1.0f, 0.25f)});
    animator->addTransition("Play", "Pause", {engine::Animator::Condition::isTrue("isPause")});
    animator->addTransition("Pause", "Play", {engine::Animator::Condition::isFalse("isPause")});
    return animator;
}

// The timer on top of the picture, the column of items to find, the pause
// overlay, and the level's buttons above it: back (top left), pause (top
// right) and hint (under the column), so the pause button resumes.
void buildPanel(Object& canvas, Level* level) {
    Object* timer = element(canvas, "Timer", {kPictureCentre.x, 316}, {200, 56});
    image(*timer, uiSprite("timer_frame"));
    auto* timerLabel =
        text(*element(*timer, "timer_text", {0, 1}, {180, 52}), "02:15", 34, kWhite, true);
    auto* urgency = timer->addComponent<CountdownUrgency>();
    urgency->label = engine::Ref<engine::Text>(timerLabel);
    level->timer_urgency = engine::Ref<CountdownUrgency>(urgency);

    Object* column = element(canvas, "panel_column", kColumnCentre, kColumnSize);
    image(*column, uiSprite("panel_column"));
    element(*column, "panel", {0, 0}, kColumnSize);

    level->pauseAnimation = engine::Ref<engine::Animator>(buildPauseOverlay(canvas));

    level->btnPause1 = uiSprite("btnPause1");
    level->btnPause2 = uiSprite("btnPause2");
    level->btnPlay1 = uiSprite("btnPlay1");
    level->btnPlay2 = uiSprite("btnPlay2");
    level->btnHint1 = uiSprite("btnHint1");
    level->btnHint2 = uiSprite("btnHint2");
    level->btnHintAdd1 = uiSprite("btnHintAdd1");
    level->btnHintAdd2 = uiSprite("btnHintAdd2");
    const Sprite badge = uiSprite("badge");

    Object* buttons = overlay(canvas, "panelButtons");
    auto* pause = spriteButton(*element(*buttons, "button_pause", {590, 316}, {68, 68}),
                               level->btnPause1, level->btnPause2);
    bindClick(*pause, level, &Level::buttonPause);
    const Faces back = faces("btnBack1", "btnBack2");
    auto* backButton = spriteButton(*element(*buttons, "btn_back", {-590, 316}, {68, 68}),
                                    back.normal, back.pressed);
    bindClick(*backButton, level, &Level::button_back);

    Object* hintGroup = element(*buttons, "hint_group", {kColumnCentre.x - 6, -298}, {120, 80});
    // The count sits beside the button, clear of its face (it is drawn first).
    Object* countBadge = element(*hintGroup, "hint_count", {58, 24}, {36, 36});
    image(*countBadge, badge);
    auto* countLabel =
        text(*element(*countBadge, "countHints_text", {0, 1}, {36, 36}), "0", 20, kWhite, true);
    Object* hintObject = element(*hintGroup, "button_hint", {0, 0}, {80, 68});
    auto* hint = spriteButton(*hintObject, level->btnHint1, level->btnHint2);
    bindClick(*hint, level, &Level::showHint);
    Object* videoBadge = element(*hintObject, "badge_video", {30, 24}, {30, 30});
    image(*videoBadge, badge);
    text(*element(*videoBadge, "plus", {0, 1}, {30, 36}), "+", 22, kWhite, true);
    videoBadge->setActive(false);

    level->panelButtons = {engine::Ref<engine::Button>(pause),
                           engine::Ref<engine::Button>(backButton),
                           engine::Ref<engine::Button>(hint)};
    for (auto& b : level->panelButtons) b->setInteractable(false);
    level->countHints_text = engine::Ref<engine::Text>(countLabel);
    level->timer_game = engine::Ref<engine::Text>(timerLabel);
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
        void (Level::*handler)();
    } left, right;
    engine::Ref<Object> Level::*field;
};

// clang-format off
const DialogSpec kDialogs[] = {
    {"background_lose", Ribbon::Lose, "level_lost", "text_lose", "level_lost_text",
     {0, 20}, {400, 90}, -90,
     {"button_replay", "level_replay", true, &Level::btnReloadLevel},
     {"button_to_levels", "level_to_levels", false, &Level::button_exit_yes},
     &Level::background_lose},
    {"background_game_completed", Ribbon::Win, "level_game_completed", "text_completed",
     "level_game_completed_text", {0, 20}, {400, 110}, -100,
     {"button_menu", "level_menu", false, &Level::loadStartMenu},
     {"button_our_apps", "level_our_apps", true, &Level::showOurApps},
     &Level::background_game_completed},
    {"bkgRating", Ribbon::None, "level_rate_question", "text_rating", "level_rate_text",
     {0, 0}, {400, 100}, -100,
     {"button_rate_no", "level_rate_no", false, &Level::rating_no},
     {"button_rate_yes", "level_rate_yes", true, &Level::rating_yes},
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
                   choice.green ? art.green : art.wide, level, choice.handler);
    }
    level->*d.field = engine::Ref<Object>(o);
    return o;
}

// The overlays the pause, defeat, victory, hint and rating logic show, in
// drawing order.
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

// The title over the picture on a canvas of its own, with sparks around it
// that fade with it.
void buildTitle(engine::Engine& e, const Sprite& particle) {
    Object* titleCanvas = ui::canvas(e, "Canvas (2)", {.sortOrder = 1});
    titleCanvas->addComponent<engine::AlphaGroup>()->blocksRaycasts = false;
    Object* title = element(*titleCanvas, "title", kPictureCentre, {880, 150});
    image(*element(*title, "title_bkg", {0, 0}, {880, 132}), uiSprite("title_frame"));
    image(*element(*title, "title_line", {0, -42}, {640, 3}), nullptr, kGold);
    auto* titleText = text(*element(*title, "title_text", {0, 8}, {840, 80}), "", 54, kGold, true);
    titleText->bestFit = true;
    titleText->minSize = 24;
    titleText->maxSize = 54;

    // They open in flight and live long: the title routine makes the ones
    // born after the start invisible, so those of the first seconds show.
    Object* levelName = element(*titleCanvas, "level_name", kPictureCentre, {0, 0});
    Object* sparksA = element(*levelName, "sparks", {0, 0}, {0, 0});
    Object* sparksB = element(*sparksA, "sparks_small", {0, 0}, {0, 0});
    for (auto [o, color, radius, size] :
         {std::tuple{sparksA, kGold, 350.0f, 12.0f}, std::tuple{sparksB, kWhite, 250.0f, 7.0f}}) {
        auto* ps = sparks(*o, particle, color, radius, size);
        ps->prewarm = true;
        ps->startLifetime = 3;
        ps->startSpeed = 20;
    }
}

// Anchored at the lower-left corner of its parent, pivot there too.
void cornerAnchored(Object& o) {
    o.rect().anchorMin = o.rect().anchorMax = {0, 0};
    o.rect().pivot = {0, 0};
}

// An item on the picture: its face erases when found; the face and the tap
// area both report the find.
void buildItem(Object& root, const std::shared_ptr<engine::Material>& erase) {
    cornerAnchored(root);
    auto* face = image(root, nullptr);
    face->material = erase;
    auto* item = root.addComponent<Item>();
    auto* button = root.addComponent<engine::Button>();
    button->targetGraphic = engine::Ref<engine::Graphic>(face);
    button->transition = engine::Selectable::Transition::None;
    bindClick(*button, item, &Item::destroy);
    Object* tapArea = root.addChild("btn");
    cornerAnchored(*tapArea);
    image(*tapArea, nullptr, {1, 1, 1, 0});
    auto* areaButton = tapArea->addComponent<engine::Button>();
    areaButton->transition = engine::Selectable::Transition::None;
    bindClick(*areaButton, item, &Item::destroy);
}

// A panel entry: its picture (or, on text levels, its label) burns away.
void buildPanelEntry(Object& root, const std::shared_ptr<engine::Material>& burn) {
    root.rect().sizeDelta = {75, 75};
    image(root, nullptr)->material = burn;
    root.addComponent<Item_panel>();
    Object* label = root.addChild("text");
    // Nearly the column's width (150): long single words need it.
    label->rect().sizeDelta = {140, 72};
    auto* t = text(*label, "", 22, kInk, true);
    t->bestFit = true;
    t->minSize = 12;
    t->maxSize = 22;
}

// The templates the level instantiates: items, panel entries, the found
// effect, the hint marker and the penalty pop-up.
void buildTemplates(Level* level, const Sprite& particle) {
    auto erase = std::make_shared<engine::Material>("item_erase", engine::Effect::CircleErase,
                                                    std::vector<std::string>{"_CircleFade_Size_1"});
    erase->setFloat("_CircleFade_Size_1", 1);
    auto burn = std::make_shared<engine::Material>("panel_burn", engine::Effect::Burn,
                                                   std::vector<std::string>{"_Destroyer_Value_1"},
                                                   std::vector<std::string>{"_Destroyer_Color_1"});
    burn->setFloat("_Destroyer_Value_1", 0);
    burn->setColor("_Destroyer_Color_1", {1.0f, 0.55f, 0.15f, 1});

    level->item_template =
        engine::Template{"item", [erase](Object& root) { buildItem(root, erase); }};
    level->item_template_panel =
        engine::Template{"item_panel", [burn](Object& root) { buildPanelEntry(root, burn); }};
    // The found effect takes the level screen's gold through its tint.
    auto tint = std::make_shared<engine::Material>("found_tint", engine::Effect::Tint,
                                                   std::vector<std::string>{},
                                                   std::vector<std::string>{"_TintColor"});
    tint->setColor("_TintColor", {0.5f, 0.5f, 0.5f, 1});  // as drawn until tinted
    level->circle_template = engine::Template{
        "circle", [found = uiSprite("fx_found"), tint](Object& root) {
            root.rect().sizeDelta = {110, 110};
            image(root, found)->material = tint;
            root.addComponent<Colorizer>()->TintColor = kFoundTint;
            auto* anim = root.addComponent<engine::SimpleAnimation>();
            anim->clip = {engine::AnimEffect::scale(nullptr, engine::Vec3{0.3f, 0.3f, 1},
                                                    engine::Vec3{1.6f, 1.6f, 1}, 0.6f),
                          engine::AnimEffect::fade(nullptr, 1.0f, 0.0f, 0.6f)};
        }};
    // The marker: a spinning sparkle with glints; it goes when its item is
    // found or leaves the panel.
    level->hint_template =
        engine::Template{"hint", [marker = uiSprite("fx_hint_marker"), particle](Object& root) {
                             root.rect().sizeDelta = {96, 96};
                             image(root, marker);
                             sparks(root, particle, kGold, 30, 6);
                             root.addComponent<RotateHint>();
                         }};
    // A short red cross where a tap found nothing.
    level->miss_mark_template =
        engine::Template{"miss_mark", [cross = uiSprite("icon_close")](Object& root) {
                             root.rect().sizeDelta = {44, 44};
                             image(root, cross, {1.0f, 0.30f, 0.26f, 1});
                             root.addComponent<ShortMark>()->seconds = 0.6f;
                         }};
    level->penalty_timer_template = engine::Template{
        "penalty_timer", [](Object& root) {
            root.rect().sizeDelta = {120, 50};
            text(root, "-3", 34, {1.0f, 0.35f, 0.30f, 1}, true);
            auto* anim = root.addComponent<engine::SimpleAnimation>();
            anim->clip = {
                engine::AnimEffect::slide(nullptr, Vec2{0, -40}, Vec2{0, -90}, 0.8f),
                engine::AnimEffect::fade(nullptr, 1.0f, 0.0f, 0.8f, engine::Ease::InQuad)};
        }};
}

}  // namespace

void buildLevelScene(engine::Engine& e) {
    Level* level = buildManager(e);
    Object* canvas = ui::canvas(e, "Canvas");
    // On screens wider than 16:9 every canvas takes the factor found on this one.
    addScreenAdaptation(*canvas);
    buildPicture(*canvas, level);
    buildPanel(*canvas, level);
    buildDialogs(*canvas, level);
    const Sprite particle = uiSprite("fx_particle");
    buildTitle(e, particle);
    buildTemplates(level, particle);
}

void registerLevelScene(engine::Engine& engine) {
    engine.registerScene("level", buildLevelScene);
}

}  // namespace game
