#include "game/scenes/LevelScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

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
#include "game/presentation/ScreenFader.h"
#include "game/services/LocalizedText.h"
#include "platform/files/Files.h"
#include "platform/image/Image.h"

namespace game {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;

// Layout in canvas reference units (1280 x 720, origin at the centre).
constexpr Vec2 kPictureCentre{-104, -24};
constexpr Vec2 kPictureSize{1024, 576};  // the 2048 x 1152 picture at half size
constexpr Vec2 kColumnCentre{524, -24};
constexpr Vec2 kColumnSize{150, 440};
constexpr Color kInk{0.36f, 0.22f, 0.10f, 1};
constexpr Color kGold{1.0f, 0.84f, 0.45f, 1};

// A picture of the UI art kit (drawn at twice the layout size); null when the
// resource is missing, so the element shows as a plain rectangle.
std::shared_ptr<engine::Sprite> uiSprite(const std::string& name) {
    auto bytes = platform::readResource("ui/" + name + ".png");
    if (!bytes) return nullptr;
    auto image = platform::decodeImage(*bytes);
    if (!image) return nullptr;
    auto sprite = engine::Sprite::create(engine::Texture::create(std::move(*image), name));
    sprite->name = name;
    return sprite;
}

// A vertical gradient, top colour first, for the screen's backdrop.
std::shared_ptr<engine::Sprite> gradientSprite(Color top, Color bottom) {
    platform::Image img;
    img.width = 2;
    img.height = 128;
    img.rgba.resize(std::size_t(img.width) * img.height * 4);
    for (int y = 0; y < img.height; ++y) {
        const float t = float(y) / float(img.height - 1);
        const Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                      top.b + (bottom.b - top.b) * t, 1};
        for (int x = 0; x < img.width; ++x) {
            std::uint8_t* p = &img.rgba[(std::size_t(y) * img.width + x) * 4];
            p[0] = static_cast<std::uint8_t>(std::lround(c.r * 255));
            p[1] = static_cast<std::uint8_t>(std::lround(c.g * 255));
            p[2] = static_cast<std::uint8_t>(std::lround(c.b * 255));
            p[3] = 255;
        }
    }
    return engine::Sprite::create(engine::Texture::create(std::move(img), "level_backdrop"));
}

// A rounded rectangle with a border, anti-aliased, at twice the layout size.
std::shared_ptr<engine::Sprite> roundedSprite(int w, int h, float radius, float border, Color fill,
                                              Color edge) {
    platform::Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Distance outside the rounded box (negative inside).
            const float px = std::fabs(x + 0.5f - w / 2.0f) - (w / 2.0f - radius);
            const float py = std::fabs(y + 0.5f - h / 2.0f) - (h / 2.0f - radius);
            const float ox = std::max(px, 0.0f), oy = std::max(py, 0.0f);
            const float d =
                std::sqrt(ox * ox + oy * oy) + std::min(std::max(px, py), 0.0f) - radius;
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            const float inner = std::clamp(0.5f - (d + border), 0.0f, 1.0f);
            const Color c{edge.r + (fill.r - edge.r) * inner, edge.g + (fill.g - edge.g) * inner,
                          edge.b + (fill.b - edge.b) * inner,
                          (edge.a + (fill.a - edge.a) * inner) * cover};
            std::uint8_t* p = &img.rgba[(std::size_t(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(std::lround(c.r * 255));
            p[1] = static_cast<std::uint8_t>(std::lround(c.g * 255));
            p[2] = static_cast<std::uint8_t>(std::lround(c.b * 255));
            p[3] = static_cast<std::uint8_t>(std::lround(c.a * 255));
        }
    }
    return engine::Sprite::create(engine::Texture::create(std::move(img), "level_rounded"));
}

Object* element(Object& parent, const std::string& name, Vec2 position, Vec2 size) {
    Object* o = parent.addChild(name);
    auto& r = o->rect();
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return o;
}

engine::Image* image(Object& o, std::shared_ptr<engine::Sprite> sprite, Color color = {1, 1, 1, 1},
                     bool catchesTaps = false) {
    auto* i = o.addComponent<engine::Image>();
    i->sprite = std::move(sprite);
    i->color = color;
    i->raycastTarget = catchesTaps;
    return i;
}

engine::Text* text(Object& o, const std::string& s, int size, Color color, bool bold = false) {
    auto* t = o.addComponent<engine::Text>();
    t->setText(s);
    t->fontSize = size;
    t->color = color;
    t->bold = bold;
    return t;
}

// An image with a button whose faces swap on press.
engine::Button* spriteButton(Object& o, const std::shared_ptr<engine::Sprite>& normal,
                             const std::shared_ptr<engine::Sprite>& pressed) {
    auto* face = image(o, normal, {1, 1, 1, 1}, true);
    auto* b = o.addComponent<engine::Button>();
    b->targetGraphic = engine::Ref<engine::Graphic>(face);
    b->transition = engine::Selectable::Transition::SpriteSwap;
    b->normalSprite = normal;
    b->highlightedSprite = normal;
    b->pressedSprite = pressed;
    b->selectedSprite = normal;
    b->disabledSprite = normal;
    return b;
}

// A text showing a term of the localization table in the menu language.
engine::Text* termText(Object& o, const std::string& term, int size, Color color) {
    auto* t = text(o, "", size, color, true);
    t->bestFit = true;
    t->minSize = 12;
    t->maxSize = size;
    o.addComponent<game::LocalizedText>()->term = term;
    return t;
}

// A wide button with a translated caption, calling `handler` of the level.
engine::Button* wideButton(Object& parent, const std::string& name, Vec2 position,
                           const std::string& term, const std::shared_ptr<engine::Sprite>& face,
                           const std::shared_ptr<engine::Sprite>& pressed, Level* level,
                           void (Level::*handler)()) {
    Object* o = element(parent, name, position, {190, 60});
    auto* b = spriteButton(*o, face, pressed);
    termText(*element(*o, "text", {0, 2}, {170, 46}), term, 26, {1, 1, 1, 1});
    engine::Ref<Level> ref(level);
    b->onClick.add([ref, handler] {
        if (auto* l = ref.get()) (l->*handler)();
    });
    return b;
}

// A dialog over the dimmed screen: a framed panel with a title ribbon and a
// caption; inactive until its part of the game shows it. Its full-screen
// image catches every tap, so nothing beneath it (the picture's items above
// all) can be tapped while it shows.
Object* dialog(Object& canvas, const std::string& name,
               const std::shared_ptr<engine::Sprite>& frame,
               const std::shared_ptr<engine::Sprite>& ribbon, const std::string& caption) {
    Object* o = element(canvas, name, {0, 0}, {1280, 720});
    engine::stretchToParent(*o);
    image(*o, nullptr, {0, 0, 0, 0}, true);  // keeps taps away from the picture
    Object* panel = element(*o, "panel_dialog", {0, -10}, {460, 332});
    image(*panel, frame);
    if (ribbon) {
        Object* band = element(*o, "banner", {0, 150}, {420, 115});
        image(*band, ribbon);
    }
    Object* title = element(*o, "text_title", {0, ribbon ? 155.0f : 60.0f}, {380, 60});
    if (caption.empty()) {
        text(*title, "", 34, {1, 1, 1, 1}, true);
    } else {
        termText(*title, caption, 34, ribbon ? Color{1, 1, 1, 1} : kInk);
    }
    o->setActive(false);
    return o;
}

// A world-space particle emitter of soft sparks (the title decoration).
engine::ParticleSystem* sparks(Object& o, const std::shared_ptr<engine::Sprite>& dot, Color color,
                               float radius) {
    auto* ps = o.addComponent<engine::ParticleSystem>();
    ps->emissionRate = 24;
    ps->startLifetime = 1.6f;
    ps->startSpeed = 0.35f;
    ps->startSize = 0.12f;
    ps->emitterRadius = radius;
    ps->gravity = {0, 0.1f};
    if (dot) ps->texture = dot->texture;
    ps->setStartColor(color);
    return ps;
}

// The victory overlay. Its children by position: 1 the ribbon (faded in
// first), 3 and 4 the labels of this play's time and the best time (the times
// are appended), 5 to 7 the stars (switched on by the result); the empty star
// slots sit on the panel (child 0) so they are drawn beneath the stars.
Object* buildWinDialog(Object& canvas, const std::shared_ptr<engine::Sprite>& frame,
                       const std::shared_ptr<engine::Sprite>& ribbon,
                       const std::shared_ptr<engine::Sprite>& wide,
                       const std::shared_ptr<engine::Sprite>& widePressed,
                       const std::shared_ptr<engine::Sprite>& green,
                       const std::shared_ptr<engine::Sprite>& greenPressed, Level* level) {
    Object* win = dialog(canvas, "background_win", frame, ribbon, "level_won");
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
    auto band = roundedSprite(440, 150, 24, 3, {1, 0.97f, 0.88f, 0.9f}, {0.80f, 0.58f, 0.30f, 1});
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
    wideButton(*win, "button_to_levels", {-110, -145}, "level_to_levels", wide, widePressed, level,
               &Level::button_exit_yes);
    wideButton(*win, "button_next", {110, -145}, "level_next", green, greenPressed, level,
               &Level::loadNextLevel);
    // A few canvas units of shake as each star lands.
    win->addComponent<CameraShake>()->shakeAmount = 8;
    return win;
}

}  // namespace

void buildLevelScene(engine::Engine& e) {
    // Art of the scene.
    auto btnPause1 = uiSprite("btnPause1"), btnPause2 = uiSprite("btnPause2");
    auto btnPlay1 = uiSprite("btnPlay1"), btnPlay2 = uiSprite("btnPlay2");
    auto btnHint1 = uiSprite("btnHint1"), btnHint2 = uiSprite("btnHint2");
    auto btnHintAdd1 = uiSprite("btnHintAdd1"), btnHintAdd2 = uiSprite("btnHintAdd2");
    auto badge = uiSprite("badge"), column = uiSprite("panel_column");
    auto dialogFrame = uiSprite("panel_dialog"), particle = uiSprite("fx_particle");
    auto found = uiSprite("fx_found"), marker = uiSprite("fx_hint_marker");
    auto bannerWin = uiSprite("banner_win"), bannerLose = uiSprite("banner_lose");
    auto timerFrame = roundedSprite(400, 112, 56, 5, {0.10f, 0.12f, 0.22f, 0.92f}, kGold);
    auto titleFrame = roundedSprite(880, 132, 30, 4, {0.05f, 0.06f, 0.14f, 0.85f}, kGold);

    // Materials: items erase, panel entries burn, the picture blurs at victory.
    auto eraseMat = std::make_shared<engine::Material>(
        "item_erase", engine::Effect::CircleErase, std::vector<std::string>{"_CircleFade_Size_1"});
    eraseMat->setFloat("_CircleFade_Size_1", 1);
    auto burnMat = std::make_shared<engine::Material>(
        "panel_burn", engine::Effect::Burn, std::vector<std::string>{"_Destroyer_Value_1"},
        std::vector<std::string>{"_Destroyer_Color_1"});
    burnMat->setFloat("_Destroyer_Value_1", 0);
    burnMat->setColor("_Destroyer_Color_1", {1.0f, 0.55f, 0.15f, 1});
    auto blurMat = std::make_shared<engine::Material>(
        "picture_blur", engine::Effect::BlurFade,
        std::vector<std::string>{"_SpriteFade", "_Blur_Intensity_1"});
    blurMat->setFloat("_SpriteFade", 1);
    blurMat->setFloat("_Blur_Intensity_1", 0);

    // The manager first: Level_Manager's creation step runs before any lookup.
    Object* manager = e.createObject("GameManager");
    manager->addComponent<Level_Manager>();
    auto* level = manager->addComponent<Level>();
    // Opens black and clears in one second.
    manager->addComponent<ScreenFader>()->fadeState = FadeState::Out;

    Object* cam = e.createObject("Main Camera");
    auto* camera = cam->addComponent<engine::Camera>();
    camera->orthographicSize = 3.6f;  // 100 pixels a unit on a 720-pixel screen
    camera->backgroundColor = {0.08f, 0.10f, 0.18f, 1};

    Object* music = e.createObject("music");
    auto* musicSource = music->addComponent<engine::AudioSource>();
    musicSource->loop = true;
    musicSource->setVolume(0.8f);
    auto* soundsSource = e.createObject("sounds")->addComponent<engine::AudioSource>();

    // ---- the main canvas
    Object* canvas = e.createObject("Canvas");
    canvas->rect();
    canvas->addComponent<engine::Canvas>();
    auto* scaler = canvas->addComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;

    Object* backdrop = element(*canvas, "background", {0, 0}, {0, 0});
    engine::stretchToParent(*backdrop);
    image(*backdrop, gradientSprite({0.16f, 0.22f, 0.36f, 1}, {0.06f, 0.08f, 0.15f, 1}));

    // The picture: a gold frame, then the scroll view with the zoomable content.
    Object* shadow = element(*canvas, "picture_shadow", kPictureCentre + Vec2{6, -8},
                             kPictureSize + Vec2{20, 20});
    image(*shadow, nullptr, {0, 0, 0, 0.45f});
    Object* frame = element(*canvas, "picture_frame", kPictureCentre, kPictureSize + Vec2{16, 16});
    image(*frame, nullptr, {0.80f, 0.58f, 0.30f, 1});
    Object* frameInner =
        element(*canvas, "picture_frame_inner", kPictureCentre, kPictureSize + Vec2{6, 6});
    image(*frameInner, nullptr, kGold);

    Object* view = element(*canvas, "SR_image1", kPictureCentre, kPictureSize);
    auto* scroll = view->addComponent<engine::ScrollView>();
    Object* content = element(*view, "image1", {0, 0}, kPictureSize);
    auto* contentImage = image(*content, nullptr, {0, 0, 0, 1});
    scroll->content = engine::Ref<Object>(content);
    scroll->viewport = engine::Ref<Object>(view);
    scroll->movementType = engine::ScrollView::MovementType::Clamped;

    Object* head = element(*content, "ImageHead", {0, 0}, {0, 0});
    engine::stretchToParent(*head);
    image(*head, nullptr, {1, 1, 1, 1}, true);  // taps beside the items land here
    // A tap that no unlocked item takes costs time; a drag pans and taps nothing.
    auto* miss = head->addComponent<engine::Button>();
    miss->transition = engine::Selectable::Transition::None;
    miss->onClick.add([ref = engine::Ref<Level>(level)] {
        if (auto* l = ref.get()) l->missClick();
    });

    Object* area = element(*content, "x_y_to_0", {0, 0}, kPictureSize);
    area->rect().anchorMin = area->rect().anchorMax = {0, 0};
    area->rect().pivot = {0, 0};

    Object* fade = element(*view, "bkg_fade", {0, 0}, {0, 0});
    engine::stretchToParent(*fade);
    image(*fade, nullptr, {0.03f, 0.04f, 0.10f, 0.6f});

    Object* message = element(*view, "level_message", {0, 0}, {700, 200});
    text(*message, "", 34, {1, 1, 1, 1}, true);  // empty unless the level can't be read

    // The timer on top of the picture.
    Object* timerObject = element(*canvas, "Timer", {kPictureCentre.x, 316}, {200, 56});
    image(*timerObject, timerFrame);
    Object* timerText = element(*timerObject, "timer_text", {0, 1}, {180, 52});
    auto* timerLabel = text(*timerText, "02:15", 34, {1, 1, 1, 1}, true);

    // The column of items to find.
    Object* columnObject = element(*canvas, "panel_column", kColumnCentre, kColumnSize);
    image(*columnObject, column);
    Object* panel = element(*columnObject, "panel", {0, 0}, kColumnSize);
    (void)panel;

    // The pause overlay dims the picture and the panel and catches their taps;
    // the level's buttons stay above it, so the pause button resumes.
    Object* pausePanel = element(*canvas, "pause_panel", {0, 0}, {0, 0});
    engine::stretchToParent(*pausePanel);
    image(*pausePanel, nullptr, {0.02f, 0.03f, 0.08f, 0.55f}, true);
    text(*element(*pausePanel, "pause_icon", {kPictureCentre.x, 20}, {220, 190}), "II", 120, kGold,
         true);
    termText(*element(*pausePanel, "pause_text", {kPictureCentre.x, -80}, {400, 60}),
             "level_paused", 44, kGold);
    pausePanel->setActive(false);
    Object* pauseAnimObject = element(*canvas, "pause_animation", {0, 0}, {0, 0});
    auto* pauseAnimator = pauseAnimObject->addComponent<engine::Animator>();
    pauseAnimator->addState("Play", {engine::AnimEffect::hide(pausePanel)});
    pauseAnimator->addState("Pause", {engine::AnimEffect::show(pausePanel),
                                      engine::AnimEffect::fade(pausePanel, 0.0f, 1.0f, 0.25f)});
    pauseAnimator->addTransition("Play", "Pause", {engine::Animator::Condition::isTrue("isPause")});
    pauseAnimator->addTransition("Pause", "Play",
                                 {engine::Animator::Condition::isFalse("isPause")});

    // The level's buttons: back (top left), pause (top right) and hint (under
    // the column).
    Object* buttons = element(*canvas, "panelButtons", {0, 0}, {1280, 720});
    engine::stretchToParent(*buttons);
    Object* pauseObject = element(*buttons, "button_pause", {590, 316}, {68, 68});
    auto* pauseButton = spriteButton(*pauseObject, btnPause1, btnPause2);
    pauseButton->onClick.add([ref = engine::Ref<Level>(level)] {
        if (auto* l = ref.get()) l->buttonPause();
    });
    Object* backObject = element(*buttons, "btn_back", {-590, 316}, {68, 68});
    auto* backButton = spriteButton(*backObject, uiSprite("btnBack1"), uiSprite("btnBack2"));
    backButton->onClick.add([ref = engine::Ref<Level>(level)] {
        if (auto* l = ref.get()) l->button_back();
    });

    Object* hintGroup = element(*buttons, "hint_group", {kColumnCentre.x - 6, -298}, {120, 80});
    // The count sits beside the button, clear of its face (it is drawn first).
    Object* countBadge = element(*hintGroup, "hint_count", {58, 24}, {36, 36});
    image(*countBadge, badge);
    Object* countText = element(*countBadge, "countHints_text", {0, 1}, {36, 36});
    auto* countLabel = text(*countText, "0", 20, {1, 1, 1, 1}, true);
    Object* hintObject = element(*hintGroup, "button_hint", {0, 0}, {80, 68});
    auto* hintButton = spriteButton(*hintObject, btnHint1, btnHint2);
    hintButton->onClick.add([ref = engine::Ref<Level>(level)] {
        if (auto* l = ref.get()) l->showHint();
    });
    Object* addBadge = element(*hintObject, "badge_video", {30, 24}, {30, 30});
    image(*addBadge, badge);
    text(*element(*addBadge, "plus", {0, 1}, {30, 36}), "+", 22, {1, 1, 1, 1}, true);
    addBadge->setActive(false);

    // ---- overlays (shown by the pause, defeat, victory, hint and rating logic)
    Object* black = element(*canvas, "background_black", {0, 0}, {0, 0});
    engine::stretchToParent(*black);
    image(*black, nullptr, {0, 0, 0, 1}, true);  // faded in to half
    black->setActive(false);

    auto wide = uiSprite("button_wide"), widePressed = uiSprite("button_wide_pressed");
    auto green = uiSprite("button_wide_green"),
         greenPressed = uiSprite("button_wide_green_pressed");
    Object* exitDialog =
        dialog(*canvas, "background_exit", dialogFrame, nullptr, "level_exit_question");
    wideButton(*exitDialog, "button_exit_yes", {-105, -90}, "level_exit_yes", wide, widePressed,
               level, &Level::button_exit_yes);
    wideButton(*exitDialog, "button_exit_no", {105, -90}, "level_exit_no", green, greenPressed,
               level, &Level::button_exit_no);
    Object* loseDialog = dialog(*canvas, "background_lose", dialogFrame, bannerLose, "level_lost");
    termText(*element(*loseDialog, "text_lose", {0, 20}, {400, 90}), "level_lost_text", 30, kInk);
    wideButton(*loseDialog, "button_replay", {-105, -90}, "level_replay", green, greenPressed,
               level, &Level::btnReloadLevel);
    wideButton(*loseDialog, "button_to_levels", {105, -90}, "level_to_levels", wide, widePressed,
               level, &Level::button_exit_yes);
    Object* winDialog = buildWinDialog(*canvas, dialogFrame, bannerWin, wide, widePressed, green,
                                       greenPressed, level);
    Object* completedDialog = dialog(*canvas, "background_game_completed", dialogFrame, bannerWin,
                                     "level_game_completed");
    termText(*element(*completedDialog, "text_completed", {0, 20}, {400, 110}),
             "level_game_completed_text", 30, kInk);
    wideButton(*completedDialog, "button_menu", {-105, -100}, "level_menu", wide, widePressed,
               level, &Level::loadStartMenu);
    wideButton(*completedDialog, "button_our_apps", {105, -100}, "level_our_apps", green,
               greenPressed, level, &Level::showOurApps);

    Object* rewardDialog =
        dialog(*canvas, "background_rewardVideo", dialogFrame, nullptr, "level_hint_offer");
    image(*element(*rewardDialog, "icon_video", {-150, 0}, {72, 72}), uiSprite("icon_video"));
    termText(*element(*rewardDialog, "text_offer", {40, 0}, {280, 100}), "level_hint_offer_text",
             28, kInk);
    wideButton(*rewardDialog, "button_watch", {105, -100}, "level_hint_watch", green, greenPressed,
               level, &Level::showVideoRewardAds);
    wideButton(*rewardDialog, "button_no_video", {-105, -100}, "level_hint_close", wide,
               widePressed, level, &Level::clickRewardVideoBkg);

    Object* ratingDialog =
        dialog(*canvas, "bkgRating", dialogFrame, nullptr, "level_rate_question");
    termText(*element(*ratingDialog, "text_rating", {0, 0}, {400, 100}), "level_rate_text", 28,
             kInk);
    wideButton(*ratingDialog, "button_rate_no", {-105, -100}, "level_rate_no", wide, widePressed,
               level, &Level::rating_no);
    wideButton(*ratingDialog, "button_rate_yes", {105, -100}, "level_rate_yes", green, greenPressed,
               level, &Level::rating_yes);

    // ---- the title over the picture
    Object* titleCanvas = e.createObject("Canvas (2)");
    titleCanvas->rect();
    auto* titleRoot = titleCanvas->addComponent<engine::Canvas>();
    titleRoot->sortOrder = 1;
    auto* titleScaler = titleCanvas->addComponent<engine::CanvasScaler>();
    titleScaler->referenceResolution = {1280, 720};
    titleScaler->matchWidthOrHeight = 0.5f;
    auto* titleGroup = titleCanvas->addComponent<engine::AlphaGroup>();
    titleGroup->blocksRaycasts = false;
    Object* title = element(*titleCanvas, "title", kPictureCentre, {880, 150});
    image(*element(*title, "title_bkg", {0, 0}, {880, 132}), titleFrame);
    image(*element(*title, "title_line", {0, -42}, {640, 3}), nullptr, kGold);
    auto* titleText = text(*element(*title, "title_text", {0, 8}, {840, 80}), "", 54, kGold, true);
    titleText->bestFit = true;
    titleText->minSize = 24;
    titleText->maxSize = 54;

    // Sparks around the title (world space, a hundred pixels a unit).
    Object* levelName = e.createObject("level_name");
    levelName->transform().setLocalPosition({kPictureCentre.x / 100, kPictureCentre.y / 100, 0});
    Object* sparksA = levelName->addChild("sparks");
    sparks(*sparksA, particle, kGold, 3.5f);
    Object* sparksB = sparksA->addChild("sparks_small");
    sparks(*sparksB, particle, {1, 1, 1, 1}, 2.5f)->startSize = 0.07f;

    // ---- templates
    level->item_template =
        engine::Template{"item", [eraseMat](Object& root) {
                             root.rect().anchorMin = root.rect().anchorMax = {0, 0};
                             root.rect().pivot = {0, 0};
                             auto* face = image(root, nullptr);
                             face->material = eraseMat;
                             auto* item = root.addComponent<Item>();
                             engine::Ref<Item> ref(item);
                             auto* button = root.addComponent<engine::Button>();
                             button->targetGraphic = engine::Ref<engine::Graphic>(face);
                             button->transition = engine::Selectable::Transition::None;
                             button->onClick.add([ref] {
                                 if (auto* i = ref.get()) i->destroy();
                             });
                             Object* tapArea = root.addChild("btn");
                             tapArea->rect().anchorMin = tapArea->rect().anchorMax = {0, 0};
                             tapArea->rect().pivot = {0, 0};
                             image(*tapArea, nullptr, {1, 1, 1, 0});
                             auto* areaButton = tapArea->addComponent<engine::Button>();
                             areaButton->transition = engine::Selectable::Transition::None;
                             areaButton->onClick.add([ref] {
                                 if (auto* i = ref.get()) i->destroy();
                             });
                         }};
    level->item_template_panel = engine::Template{"item_panel", [burnMat](Object& root) {
                                                      root.rect().sizeDelta = {75, 75};
                                                      auto* face = image(root, nullptr);
                                                      face->material = burnMat;
                                                      root.addComponent<Item_panel>();
                                                      Object* label = root.addChild("text");
                                                      label->rect().sizeDelta = {124, 72};
                                                      auto* t = text(*label, "", 22, kInk, true);
                                                      t->bestFit = true;
                                                      t->minSize = 12;
                                                      t->maxSize = 22;
                                                  }};
    level->circle_template = engine::Template{
        "circle", [found](Object& root) {
            root.rect().sizeDelta = {110, 110};
            image(root, found);
            auto* anim = root.addComponent<engine::SimpleAnimation>();
            anim->clip = {engine::AnimEffect::scale(nullptr, engine::Vec3{0.3f, 0.3f, 1},
                                                    engine::Vec3{1.6f, 1.6f, 1}, 0.6f),
                          engine::AnimEffect::fade(nullptr, 1.0f, 0.0f, 0.6f)};
        }};
    // The marker: a spinning sparkle; its particles are muted when its item is
    // found, while the picture stays.
    level->hint_template = engine::Template{"hint", [marker, particle](Object& root) {
                                                root.rect().sizeDelta = {96, 96};
                                                image(root, marker);
                                                sparks(root, particle, kGold, 0.3f)->startSize =
                                                    0.06f;
                                                root.addComponent<RotateHint>();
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

    // ---- the controller's scene fields
    level->background_lose = engine::Ref<Object>(loseDialog);
    level->background_exit = engine::Ref<Object>(exitDialog);
    level->background_win = engine::Ref<Object>(winDialog);
    level->background_black = engine::Ref<Object>(black);
    level->background_game_completed = engine::Ref<Object>(completedDialog);
    level->background_rewardVideo = engine::Ref<Object>(rewardDialog);
    level->bkgRating = engine::Ref<Object>(ratingDialog);
    level->panelButtons = {engine::Ref<engine::Button>(pauseButton),
                           engine::Ref<engine::Button>(backButton),
                           engine::Ref<engine::Button>(hintButton)};
    for (auto& b : level->panelButtons) b->setInteractable(false);
    level->countHints_text = engine::Ref<engine::Text>(countLabel);
    level->timer_game = engine::Ref<engine::Text>(timerLabel);
    level->pauseAnimation = engine::Ref<engine::Animator>(pauseAnimator);
    level->music_source = engine::Ref<engine::AudioSource>(musicSource);
    level->sounds_source = engine::Ref<engine::AudioSource>(soundsSource);
    level->btnPause1 = btnPause1;
    level->btnPause2 = btnPause2;
    level->btnPlay1 = btnPlay1;
    level->btnPlay2 = btnPlay2;
    level->btnHint1 = btnHint1;
    level->btnHint2 = btnHint2;
    level->btnHintAdd1 = btnHintAdd1;
    level->btnHintAdd2 = btnHintAdd2;
    level->blur_mat = blurMat;
    level->zoom = {1, 1, 1};
    level->image1 = engine::Ref<engine::Image>(contentImage);
    level->SR_image1 = engine::Ref<engine::ScrollView>(scroll);
}

void registerLevelScene(engine::Engine& engine) {
    engine.registerScene("level", buildLevelScene);
}

}  // namespace game
