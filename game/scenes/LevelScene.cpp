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
#include "game/level/Level.h"
#include "game/level/LevelObjects.h"
#include "game/level/LevelParts.h"
#include "game/presentation/Feedback.h"
#include "game/presentation/ScreenFader.h"
#include "game/presentation/ScreenRatio.h"
#include "game/scenes/LevelSceneKit.h"
#include "game/ui/Canvas.h"

namespace game {
namespace {

using namespace levelscene;
using kit::bindClick;
using kit::element;
using kit::image;
using kit::ribbonTitleWidth;
using kit::spriteButton;
using kit::termText;
using kit::text;
using kit::uiSprite;

// The controller and what has no place on a canvas: the manager, the camera
// and the two audio sources.
Level* buildManager(engine::Engine& e) {
    // The manager first: Level_Manager's creation step runs before any lookup.
    Object* manager = e.createObject(level_objects::manager);
    manager->addComponent<Level_Manager>();
    Level* level = addLevel(*manager);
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

    Object* view = element(canvas, level_objects::scrollView, kPictureCentre, kPictureSize);
    auto* scroll = view->addComponent<engine::ScrollView>();
    Object* content = element(*view, level_objects::zoomable, {0, 0}, kPictureSize);
    auto* contentImage = image(*content, nullptr, {0, 0, 0, 1});
    scroll->content = engine::Ref<Object>(content);
    scroll->viewport = engine::Ref<Object>(view);
    scroll->movementType = engine::ScrollView::MovementType::Clamped;

    Object* head = overlay(*content, level_objects::picture);
    image(*head, nullptr, kWhite, true);  // taps beside the items land here
    // A tap that no unlocked item takes costs time; a drag pans and taps nothing.
    auto* miss = head->addComponent<engine::Button>();
    miss->transition = engine::Selectable::Transition::None;
    bindClick(*miss, level->parts.countdown.get(), &LevelCountdown::missClick);

    Object* area = element(*content, level_objects::playArea, {0, 0}, kPictureSize);
    area->transform().rect().anchorMin = area->transform().rect().anchorMax = {0, 0};
    area->transform().rect().pivot = {0, 0};

    image(*overlay(*view, level_objects::fade), nullptr, {0.03f, 0.04f, 0.10f, 0.6f});
    // Empty unless the level can't be read; then its button leads back to the
    // level selection.
    Object* message = element(*view, level_objects::message, {0, 30}, {700, 200});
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
    Object* timer = element(canvas, level_objects::timer, {kPictureCentre.x, 316}, {200, 56});
    image(*timer, uiSprite("timer_frame"));
    auto* timerLabel =
        text(*element(*timer, "timer_text", {0, 1}, {180, 52}), "02:15", 34, kWhite, true);
    auto* urgency = timer->addComponent<CountdownUrgency>();
    urgency->label = engine::Ref<engine::Text>(timerLabel);
    level->timer_urgency = engine::Ref<CountdownUrgency>(urgency);

    Object* column = element(canvas, "panel_column", kColumnCentre, kColumnSize);
    image(*column, uiSprite("panel_column"));
    element(*column, level_objects::panel, {0, 0}, kColumnSize);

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
    auto* pause = spriteButton(*element(*buttons, level_objects::pauseButton, {590, 316}, {68, 68}),
                               level->btnPause1, level->btnPause2);
    bindClick(*pause, level->parts.pause.get(), &LevelPause::buttonPause);
    const Faces back = faces("btnBack1", "btnBack2");
    auto* backButton = spriteButton(*element(*buttons, "btn_back", {-590, 316}, {68, 68}),
                                    back.normal, back.pressed);
    bindClick(*backButton, level->parts.pause.get(), &LevelPause::button_back);

    Object* hintGroup = element(*buttons, "hint_group", {kColumnCentre.x - 6, -298}, {120, 80});
    // The count sits beside the button, clear of its face (it is drawn first).
    Object* countBadge = element(*hintGroup, "hint_count", {58, 24}, {36, 36});
    image(*countBadge, badge);
    auto* countLabel =
        text(*element(*countBadge, "countHints_text", {0, 1}, {36, 36}), "0", 20, kWhite, true);
    Object* hintObject = element(*hintGroup, "button_hint", {0, 0}, {80, 68});
    auto* hint = spriteButton(*hintObject, level->btnHint1, level->btnHint2);
    bindClick(*hint, level->parts.hints.get(), &LevelHints::showHint);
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

// The title over the picture on a canvas of its own, with sparks around it
// that fade with it.
void buildTitle(engine::Engine& e, const Sprite& particle) {
    Object* titleCanvas = ui::canvas(e, level_objects::title, {.sortOrder = 1});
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
    Object* levelName = element(*titleCanvas, level_objects::titleSparks, kPictureCentre, {0, 0});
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

}  // namespace

void buildLevelScene(engine::Engine& e) {
    Level* level = buildManager(e);
    Object* canvas = ui::canvas(e, level_objects::canvas);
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
    engine.scenes().registerScene("level", buildLevelScene);
}

}  // namespace game
