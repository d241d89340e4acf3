#include "game/level/Level.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/core/DataLevel.h"
#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "game/level/Item.h"
#include "game/level/Item_panel.h"
#include "game/level/TextCase.h"
#include "game/services/Localization.h"
#include "platform/device/DefaultDevice.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"

namespace game {

LevelServices& levelServices() {
    static LevelServices services;
    return services;
}

namespace {

constexpr int kFirstLevelWithInterstitial = 6;
constexpr int kMusicTracks = 4;
constexpr int kBatch = 4;
// Panel slot offsets; an entry stands at offset - 220.
constexpr float kSlotOffsets[kBatch] = {360, 270, 180, 90};
constexpr float kPanelEntrySize = 75;
constexpr float kZoomPerPixel = 0.005f;
constexpr float kZoomMin = 1, kZoomMax = 2;
constexpr float kRecentrePerPixel = 18;
constexpr int kItemsToWin = 12;
constexpr float kMissPenalty = 3;
constexpr double kPenaltyPopupSeconds = 0.9;
// Seconds of one full fade of the screen fader.
constexpr double kFadeSeconds = 1;
constexpr float kBlurFadeFloor = 0.557f;
// The victory overlay's children by position.
constexpr int kWinFirstImage = 1, kWinTimeText = 3, kWinBestText = 4, kWinFirstStar = 5;
constexpr int kStars = 3;
// One chance in kHintGrantChances of a hint on a first three-star win.
constexpr int kHintGrantChances = 4;
constexpr float kMarkerStartScale = 3, kMarkerShrinkPerFrame = 0.03f;

// Places a UI element's pivot in its parent's space, depth included.
void placeLocal(engine::Object& o, engine::Vec3 p) {
    engine::setLocalPositionXY(o, {p.x, p.y});
    o.transform().setLocalPosition(p);
}

engine::Object* findObject(engine::Engine& e, const char* name) {
    engine::Object* o = e.find(name);
    if (!o) platform::log(std::string("level: no object \"") + name + "\" in the scene");
    return o;
}

}  // namespace

// ---------------------------------------------------------------- start

void Level::onStart() {
    engine::Engine& e = engine();
    e.setTargetFrameRate(60);

    const LevelServices& services = levelServices();
    if (services.findAds) ads = engine::Ref<engine::Component>(services.findAds(e));
    fader = engine::Ref<ScreenFader>(object()->getComponent<ScreenFader>());

    const int index = Level_Manager::getIndex();
    if (index >= kFirstLevelWithInterstitial && ads && services.showInterstitialAds) {
        services.showInterstitialAds(*ads);
    }

    // The menu music player survives from the menus; a level opened directly
    // has none.
    if (engine::Object* intro = e.find("AudioIntroController")) {
        for (auto* source : intro->getComponentsInChildren<engine::AudioSource>()) source->stop();
    }

    timer = Level_Manager::getTimer();
    if (auto* t = countHints_text.get()) {
        t->setText(std::to_string(platform::defaultStore().getInt(keys::countHints, 0)));
    }
    startRoutine(hintStateChecker());
    loadlevel(index);
    startRoutine(fade_app_name());
    playMusic();
}

// ---------------------------------------------------------------- building

void Level::loadlevel(int index) {
    engine::Engine& e = engine();
    std::optional<DataLevel> data =
        parseDataLevel(Level_Manager::getTextAssetFromZip(index, "data.json"));
    if (!data) {
        platform::log("level " + std::to_string(index) + ": no readable description");
        if (engine::Object* message = e.find("level_message")) {
            if (auto* t = message->getComponent<engine::Text>()) {
                t->setText(localization().translate("level_not_loaded"));
            }
        }
        return;
    }
    isTextItems = data->isTextItems;

    engine::Object* head = findObject(e, "ImageHead");
    engine::Image* headImage = head ? head->getComponent<engine::Image>() : nullptr;
    engine::Object* area = findObject(e, "x_y_to_0");
    engine::Object* panel = findObject(e, "panel");
    const std::size_t n = data->imgPos.size();

    // Every picture the scene shows is read and decoded in one batch, which
    // spreads the work over a few threads: the header, then per item its picture
    // and (picture levels) its panel picture.
    std::vector<std::string> pictures;
    if (headImage) pictures.push_back("bg2.jpg");
    if (area && panel) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::string number = std::to_string(i + 1);
            pictures.push_back("f-" + number + ".jpg");
            if (!isTextItems) pictures.push_back("p-" + number + ".png");
        }
    }
    std::vector<std::shared_ptr<engine::Sprite>> sprites =
        Level_Manager::getSpritesFromResources(index, pictures);
    std::size_t nextSprite = 0;
    auto takeSprite = [&] {
        return nextSprite < sprites.size() ? std::move(sprites[nextSprite++]) : nullptr;
    };

    if (headImage) headImage->sprite = takeSprite();
    if (!area || !panel) return;

    auto at = [](const std::vector<Vec3>& v, std::size_t i) {
        return i < v.size() ? v[i] : Vec3{};
    };
    for (std::size_t i = 0; i < n; ++i) {
        const int k = static_cast<int>(i) + 1;
        const std::string number = std::to_string(k);

        engine::Object* item = e.instantiate(item_template, area);
        item->transform().setLocalScale({1, 1, 1});
        const Vec3 pos = at(data->imgPos, i), size = at(data->imgSize, i);
        placeLocal(*item, {0.5f * pos.x, 0.5f * pos.y, -1});
        engine::setRectSize(*item, {0.5f * size.x, 0.5f * size.y});
        if (engine::Object* tapArea = item->child(0)) {
            const Vec3 bp = at(data->btnPos, i), bs = at(data->btnSize, i);
            placeLocal(*tapArea, {0.5f * bp.x, 0.5f * bp.y, 0});
            engine::setRectSize(*tapArea, {0.5f * bs.x, 0.5f * bs.y});
        }
        std::shared_ptr<engine::Sprite> itemSprite = takeSprite();
        if (auto* image = item->getComponent<engine::Image>()) image->sprite = itemSprite;
        if (auto* component = item->getComponent<Item>()) component->setIndex(k);
        item->setName("item_1_" + number);
        items_1.emplace_back(item);

        engine::Object* entry = e.instantiate(item_template_panel, panel);
        entry->transform().setLocalScale({1, 1, 1});
        placeLocal(*entry, {0, 0, 0});
        engine::setRectSize(*entry, {kPanelEntrySize, kPanelEntrySize});
        auto* entryImage = entry->getComponent<engine::Image>();
        std::shared_ptr<engine::Sprite> panelSprite = isTextItems ? nullptr : takeSprite();
        if (isTextItems) {
            if (entryImage) entryImage->color = {0, 0, 0, 0};
            engine::Object* label = entry->child(0);
            auto* text = label ? label->getComponent<engine::Text>() : nullptr;
            if (text) {
                const std::string term = i < data->item_text.size() ? data->item_text[i] : "";
                text->setText(term.empty() ? std::string()
                                           : localization().translate(toLowerText(term)));
            }
        } else if (entryImage) {
            entryImage->color = {1, 1, 1, 1};
            entryImage->sprite = panelSprite;
            entryImage->preserveAspect = true;
        }
        if (auto* component = entry->getComponent<Item_panel>()) component->setIndex(k);
        entry->setActive(false);
        entry->setName("item_2_" + number);
        items_2.emplace_back(entry);
    }
}

void Level::initializeItems() {
    if (items_1.size() < kBatch || items_2.size() < kBatch) return;
    platform::SeededRandom fresh;  // seeded from the time
    platform::Random& rng = random ? *random : fresh;
    for (float offset : kSlotOffsets) {
        const int j = rng.range(0, static_cast<int>(items_2.size()) - 1);
        if (engine::Object* entry = items_2[j].get()) {
            entry->setActive(true);  // its burn-in starts
            placeLocal(*entry, {0, offset - 220, 0});
        }
        if (engine::Object* item = items_1[j].get()) {
            if (auto* component = item->getComponent<Item>()) component->unlock();
        }
        items_2.erase(items_2.begin() + j);
        items_1.erase(items_1.begin() + j);
    }
}

// ---------------------------------------------------------------- title

engine::Routine Level::fade_app_name() {
    engine::Engine& e = engine();
    engine::Ref<engine::Image> fade;
    if (engine::Object* o = e.find("bkg_fade"))
        fade = engine::Ref<engine::Image>(o->getComponent<engine::Image>());

    if (engine::Object* name = e.find("level_name")) {
        engine::Object* first = name->child(0);
        engine::Object* second = first ? first->child(0) : nullptr;
        for (engine::Object* o : {first, second}) {
            if (!o) continue;
            if (auto* ps = o->getComponent<engine::ParticleSystem>()) {
                engine::Color c = ps->startColor();
                c.a = 0;
                ps->setStartColor(c);
            }
        }
    }

    engine::Ref<engine::Object> title(e.find("Canvas (2)"));
    engine::Ref<engine::AlphaGroup> group;
    if (engine::Object* t = title.get()) {
        group = engine::Ref<engine::AlphaGroup>(t->getComponent<engine::AlphaGroup>());
        engine::Object* holder = t->child(0);
        engine::Object* textObject = holder ? holder->child(2) : nullptr;
        if (auto* text = textObject ? textObject->getComponent<engine::Text>() : nullptr) {
            const int index = Level_Manager::getIndex();
            text->setText(std::to_string(index) + ". " +
                          toUpperText(Level_Manager::getLevelName(index)));
        }
    }

    co_await engine::waitSeconds(2);

    float value = 1;
    while (value > 0) {
        if (auto* f = fade.get()) f->color.a -= 0.01f;
        if (auto* g = group.get()) g->alpha = value;
        value -= 0.01f;
        co_await engine::nextFrame();
    }

    if (auto* t = title.get()) t->setActive(false);
    initializeItems();
    pause = false;
    setPanelButtonsInteractable(true);
}

void Level::setPanelButtonsInteractable(bool on) {
    for (auto& b : panelButtons) {
        if (auto* button = b.get()) button->setInteractable(on);
    }
}

// ---------------------------------------------------------------- sound

platform::Random& Level::musicRandom() {
    return random ? *random : platform::defaultRandom();
}

void Level::playMusic() {
    int track = 0;
    do {
        track = musicRandom().range(1, kMusicTracks);
    } while (track == Level_Manager::getLastMusic());
    Level_Manager::setLastMusic(track);

    if (platform::defaultStore().getInt(keys::enable_music, 1) != 1) return;
    auto* source = music_source.get();
    if (!source) return;
    source->clip =
        engine::AudioClip::load(engine().audio(), "sounds/music" + std::to_string(track));
    if (source->clip) source->play();
}

void Level::playSoundByName(const std::string& name, float volume) {
    if (platform::defaultStore().getInt(keys::enable_sounds, 1) != 1) return;
    auto* source = sounds_source.get();
    if (!source) return;
    if (auto clip = engine::AudioClip::load(engine().audio(), "sounds/" + name)) {
        source->playOneShot(clip, volume);
    }
}

// ---------------------------------------------------------------- frame

void Level::onUpdate() {
    zoomStep();
    if (!pause) timer -= static_cast<float>(engine().deltaTime());
    setTimer();
    if (auto* music = music_source.get()) {
        if (pause || gameover) {
            music->pause();
        } else {
            music->unPause();
        }
    }
}

void Level::zoomStep() {
    const engine::Input* input = engine::Input::of(engine());
    if (!input) return;
    const int count = input->touchCount();
    if (count == 2) {
        const engine::Touch a = input->touch(0), b = input->touch(1);
        const engine::Vec2 aPrev = a.position - a.deltaPosition;
        const engine::Vec2 bPrev = b.position - b.deltaPosition;
        // Positive when the fingers moved together (zooming out).
        const float d = engine::distance(aPrev, bPrev) - engine::distance(a.position, b.position);
        zoom.z = 1;
        zoom.x = std::clamp(zoom.x - kZoomPerPixel * d, kZoomMin, kZoomMax);
        zoom.y = std::clamp(zoom.y - kZoomPerPixel * d, kZoomMin, kZoomMax);
        if (auto* content = image1.get()) {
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
    if (auto* scroll = SR_image1.get()) {
        if (count == 2) scroll->setEnabled(false);
        if (count == 1) scroll->setEnabled(true);
    }
}

void Level::setTimer() {
    if (timer >= 0) {
        if (auto* t = timer_game.get()) {
            t->setText(Level_Manager::convertTime(static_cast<std::int32_t>(timer)));
        }
        return;
    }
    // Out of time: the level is lost once. Nothing is stored, so the lock and
    // best time stay as they were; the display keeps its last value.
    if (gameover) return;
    showBackgroundLose();
    pause = true;
    gameover = true;
    playSoundByName("lose", 0.8f);
    setPanelButtonsInteractable(false);
}

void Level::showFadedIn(engine::Object* overlay, float alpha, float seconds) {
    if (!overlay) return;
    overlay->setActive(true);
    if (auto* image = overlay->getComponent<engine::Image>()) {
        image->crossFadeAlpha(0, 0, false);
        image->crossFadeAlpha(alpha, seconds, false);
    }
}

void Level::showBackgroundLose() {
    showFadedIn(background_black.get(), 0.5f, 0.5f);
    showFadedIn(background_lose.get(), 1, 0.5f);
}

// ---------------------------------------------------------------- misses

void Level::missClick() {
    if (pause) return;
    playSoundByName("miss_click", 0.8f);
    timer -= kMissPenalty;  // may go below zero: the next frame ends the level
    engine::Object* parent = engine().find("Timer");
    if (!parent) return;
    engine::Object* popup = engine().instantiate(penalty_timer_template, parent);
    popup->transform().setLocalScale({1, 1, 0});
    placeLocal(*popup, {0, 0, 0});
    engine::Ref<engine::Object> ref(popup);
    invoke(
        [this, ref] {
            if (engine::Object* o = ref.get()) engine().destroy(o);
        },
        kPenaltyPopupSeconds);
}

// ---------------------------------------------------------------- pause

void Level::buttonPause() {
    setPause(!pause);
}

void Level::setPause(bool status) {
    if (auto* animator = pauseAnimation.get()) animator->setBool("isPause", status);
    pause = status;
    if (engine::Object* o = engine().find("button_pause")) {
        const auto& face = status ? btnPlay1 : btnPause1;
        if (auto* image = o->getComponent<engine::Image>()) image->sprite = face;
        if (auto* b = o->getComponent<engine::Button>()) {
            // The face is the image's own sprite; every state but pressed
            // is left empty and so shows it.
            b->normalSprite = face;
            b->highlightedSprite = nullptr;
            b->selectedSprite = nullptr;
            b->disabledSprite = nullptr;
            b->pressedSprite = status ? btnPlay2 : btnPause2;
            b->refreshState();
        }
    }
    if (!status) {
        if (auto* o = background_exit.get()) o->setActive(false);
        if (auto* o = background_rewardVideo.get()) o->setActive(false);
    }
}

void Level::button_back() {
    if (auto* o = background_exit.get()) o->setActive(true);
    setPause(true);
}

void Level::button_exit_no() {
    if (auto* o = background_exit.get()) o->setActive(false);
    setPause(false);
}

void Level::button_exit_yes() {
    if (auto* o = background_exit.get()) o->setActive(false);
    fadeOutThen(&Level::exitLevel);
}

void Level::btnReloadLevel() {
    fadeOutThen(&Level::reloadLevel);
}

void Level::fadeOutThen(void (Level::*then)()) {
    if (auto* f = fader.get()) f->fadeState = FadeState::In;
    // No caller waits for black: one full fade lasts one second.
    invoke([this, then] { (this->*then)(); }, kFadeSeconds);
}

void Level::reloadLevel() {
    engine().loadScene("level");
}

void Level::exitLevel() {
    engine().loadScene("select_level");
}

void Level::disableBackgroundBlack() {
    if (auto* o = background_black.get()) o->setActive(false);
}

// ---------------------------------------------------------------- hints

engine::Object* Level::hintButton() const {
    auto* text = countHints_text.get();
    engine::Object* parent = text ? text->object()->parent() : nullptr;
    engine::Object* group = parent ? parent->parent() : nullptr;
    return group ? group->child(1) : nullptr;
}

engine::Routine Level::hintStateChecker() {
    for (;;) {
        co_await engine::waitSeconds(3);
        const int count = platform::defaultStore().getInt(keys::countHints, 0);
        if (auto* t = countHints_text.get()) t->setText(std::to_string(count));
        if (count == 0 && rewardedVideoReady()) {
            showHintAddBtn();
        } else {
            closeHintAddBtn();
        }
    }
}

bool Level::rewardedVideoReady() const {
    const LevelServices& services = levelServices();
    return ads && services.rewardedVideoReady && services.rewardedVideoReady(*ads);
}

void Level::showHint() {
    platform::KeyValueStore& store = platform::defaultStore();
    const int count = store.getInt(keys::countHints, 0);
    if (count >= 1 && !pause) {
        engine::Object* area = engine().find("x_y_to_0");
        engine::Object* tapArea = nullptr;
        for (int i = 0; area && area->child(i); ++i) {
            engine::Object* child = area->child(i);
            const auto* item = child->getComponent<Item>();
            if (!item || item->lockClick) continue;
            engine::Object* candidate = child->child(0);
            if (candidate && candidate->childCount() == 0) {
                tapArea = candidate;
                break;
            }
        }
        // Every asked-for item already carries a marker: nothing is spent.
        if (!tapArea) return;
        store.setInt(keys::countHints, count - 1);
        if (auto* t = countHints_text.get()) t->setText(std::to_string(count - 1));
        engine::Object* marker = engine().instantiate(hint_template, tapArea);
        marker->transform().setLocalRotation(0);
        marker->transform().setLocalScale({1, 1, 1});
        const engine::Vec2 size = engine::rectSize(*tapArea);
        placeLocal(*marker, {0.5f * size.x, 0.5f * size.y, 0});
        startRoutine(animHint(engine::Ref<engine::Object>(marker)));
        playSoundByName("use_hint", 1.0f);
        return;
    }
    if (count == 0 && rewardedVideoReady()) clickRewardVideoBkg();
}

engine::Routine Level::animHint(engine::Ref<engine::Object> hint) {
    float scale = kMarkerStartScale;
    if (engine::Object* o = hint.get()) o->transform().setLocalScale({scale, scale, scale});
    // Shown at three times its size first; the shrinking starts next frame.
    for (;;) {
        co_await engine::nextFrame();
        engine::Object* o = hint.get();
        if (!o || !(o->transform().localScale().x > 1)) break;
        scale -= kMarkerShrinkPerFrame;
        o->transform().setLocalScale({scale, scale, scale});
    }
}

void Level::clickRewardVideoBkg() {
    engine::Object* dialog = background_rewardVideo.get();
    const bool open = !(dialog && dialog->activeSelf());
    if (dialog) dialog->setActive(open);
    setPause(open);
}

void Level::showVideoRewardAds() {
    clickRewardVideoBkg();
    const LevelServices& services = levelServices();
    if (!ads) return;
    if (services.setReward) {
        // It may run after this scene has gone: it only sets the stored count.
        services.setReward(*ads, [] {
            platform::defaultStore().setInt(keys::countHints,
                                            Level_Manager::COUNT_ADDED_REWARDED_HINTS);
        });
    }
    if (services.showVideoAds) services.showVideoAds(*ads);
}

void Level::showHintAddBtn() {
    engine::Object* button = hintButton();
    if (!button) return;
    if (auto* image = button->getComponent<engine::Image>()) image->sprite = btnHintAdd1;
    if (auto* b = button->getComponent<engine::Button>()) {
        b->normalSprite = btnHintAdd1;
        b->highlightedSprite = btnHintAdd1;
        b->pressedSprite = btnHintAdd2;
        b->refreshState();
    }
    if (engine::Object* badge = button->child(0)) badge->setActive(true);
}

void Level::closeHintAddBtn() {
    engine::Object* button = hintButton();
    if (!button) return;
    if (auto* image = button->getComponent<engine::Image>()) image->sprite = btnHint1;
    if (auto* b = button->getComponent<engine::Button>()) {
        b->normalSprite = btnHint1;
        b->highlightedSprite = btnHint1;
        b->pressedSprite = btnHint2;
        b->refreshState();
    }
    if (engine::Object* badge = button->child(0)) badge->setActive(false);
}

// ---------------------------------------------------------------- finds

void Level::destroyItems(engine::Object* item) {
    if (pause) return;
    engine::Engine& e = engine();
    destroyed_count += 1;
    playSoundByName("find_sound", 0.5f);

    const auto* found = item ? item->getComponent<Item>() : nullptr;
    if (found) {
        if (engine::Object* entry = e.find("item_2_" + std::to_string(found->getIndex()))) {
            if (auto* panelEntry = entry->getComponent<Item_panel>()) panelEntry->destroy();
        }
    }

    // The found-effect at the centre of the item's rectangle, in front of the
    // items; it stays.
    engine::Object* area = e.find("x_y_to_0");
    if (item && area) {
        engine::Object* effect = e.instantiate(circle_template, area);
        effect->transform().setLocalScale({1, 1, 0});
        const engine::Vec3 p = item->transform().localPosition();
        const engine::Vec2 size = engine::rectSize(*item);
        placeLocal(*effect, {p.x + 0.5f * size.x, p.y + 0.5f * size.y, -5});
    }

    // The next batch comes before the win test: on the twelfth find of a level
    // with 16 items or more it burns in behind the victory overlay.
    destroy_count += 1;
    if (destroy_count == kBatch) {
        initializeItems();
        destroy_count = 0;
    }

    if (destroyed_count != kItemsToWin || pause) return;
    platform::KeyValueStore& store = platform::defaultStore();
    const int level = Level_Manager::getIndex();
    store.setInt(levelLockKey(level), 0);
    pause = true;
    // The overlay reads the best time before it changes below.
    showBackgroundWin();
    // No stored time yet counts as the whole timer.
    const std::int32_t previous =
        store.getInt(levelScoreKey(level), static_cast<std::int32_t>(Level_Manager::getTimer()));
    // Whole seconds used; the stored value counts a started second as a whole.
    const auto used = static_cast<std::int32_t>(Level_Manager::getTimer() - timer);
    if (used < previous) store.setInt(levelScoreKey(level), used + 1);
    unlockNextLevel();
    pause = true;
    startRoutine(setBlurToImageHead());
    setPanelButtonsInteractable(false);
}

void Level::unlockNextLevel() {
    Level_Manager::unlockNextLevel();
}

void Level::showBackgroundWin() {
    showFadedIn(background_black.get(), 0.5f, 0.5f);
    engine::Object* win = background_win.get();
    if (win) win->setActive(true);
    playSoundByName("win", 0.8f);
    if (!win) return;

    if (engine::Object* first = win->child(kWinFirstImage)) {
        if (auto* image = first->getComponent<engine::Image>()) {
            image->crossFadeAlpha(0, 0, false);
            image->crossFadeAlpha(1, 1, false);
        }
    }
    const int level = Level_Manager::getIndex();
    platform::KeyValueStore& store = platform::defaultStore();
    const auto left = static_cast<std::int32_t>(timer);  // truncated towards zero
    const std::int32_t best = store.getInt(levelScoreKey(level), -1);
    auto append = [win](int position, const std::string& value) {
        engine::Object* o = win->child(position);
        if (auto* t = o ? o->getComponent<engine::Text>() : nullptr) {
            t->setText(t->text() + " \n" + value);
        }
    };
    // A started second counts as a whole one.
    const auto whole = static_cast<std::int32_t>(Level_Manager::getTimer()) - left;
    append(kWinTimeText, Level_Manager::convertTime(whole));
    append(kWinBestText, Level_Manager::convertTime(best));

    const int stars = Level_Manager::getCountStarsByTime(
        static_cast<std::int32_t>(Level_Manager::getTimer() - timer) + 1);
    for (int k = 0; k < std::min(stars, kStars); ++k) {
        if (engine::Object* star = win->child(kWinFirstStar + k)) star->setActive(true);
    }

    if (stars == kStars && best == -1 && musicRandom().range(0, kHintGrantChances - 1) == 0) {
        store.setInt(keys::countHints, store.getInt(keys::countHints, 0) + 1);
    }

    for (int i = 0; win->child(i); ++i) {
        if (auto* image = win->child(i)->getComponent<engine::Image>()) {
            image->crossFadeAlpha(0, 0, false);
            image->crossFadeAlpha(1, 1, false);
        }
    }
}

// ---------------------------------------------------------------- leaving a won level

void Level::loadNextLevel() {
    platform::KeyValueStore& store = platform::defaultStore();
    if (store.getInt(levelLockKey(8), 1) != 0 || store.getInt(keys::rating_showed, 0) != 0) {
        if (leaving_) return;
        leaving_ = true;
        startRoutine(loadNextLevel_Cor());
        return;
    }
    if (auto* o = bkgRating.get()) o->setActive(true);
    store.setInt(keys::rating_showed, 1);
}

void Level::rating_yes() {
    if (auto* o = bkgRating.get()) o->setActive(false);
    const std::string link = "market://details?id=" + platform::currentSettings().storeAppId;
    if (!platform::defaultDevice().openUrl(link)) {
        platform::log("rating: the store page could not be opened");
    }
    loadNextLevel();
}

void Level::rating_no() {
    if (auto* o = bkgRating.get()) o->setActive(false);
    loadNextLevel();
}

engine::Routine Level::loadNextLevel_Cor() {
    if (!Level_Manager::hasNextLevel()) {
        if (auto* o = background_game_completed.get()) o->setActive(true);
        leaving_ = false;  // the completion overlay stays; its buttons still work
        co_return;
    }
    if (auto* f = fader.get()) f->fadeState = FadeState::In;
    co_await engine::waitSeconds(kFadeSeconds);
    const int next = Level_Manager::getIndex() + 1;
    if (Level_Manager::checkLevelExist(next)) {
        Level_Manager::loadNextLevel();
    } else {
        // The level selection shows the missing level as the current one.
        Level_Manager::setIndex(next);
        engine().loadScene("select_level");
    }
}

void Level::loadStartMenu() {
    engine().loadScene("start_menu");
}

void Level::showOurApps() {
    Level_Manager::showOurApps = true;
    engine().loadScene("start_menu");
}

engine::Routine Level::setBlurToImageHead() {
    engine::Ref<engine::Image> head;
    if (engine::Object* o = engine().find("ImageHead"))
        head = engine::Ref<engine::Image>(o->getComponent<engine::Image>());
    if (!head || !blur_mat) co_return;
    head->material = blur_mat;
    co_await engine::waitSeconds(0.2);
    if (!head) co_return;
    auto own = blur_mat->clone();
    head->material = own;
    while (own->getFloat("_SpriteFade", 0) > kBlurFadeFloor) {
        own->setFloat("_SpriteFade", own->getFloat("_SpriteFade", 0) - 0.01f);
        own->setFloat("_Blur_Intensity_1", own->getFloat("_Blur_Intensity_1", 0) + 0.017f);
        co_await engine::nextFrame();
    }
}

}  // namespace game
