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
#include "game/level/LevelParts.h"
#include "game/services/Localization.h"
#include "game/services/TextCase.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"

namespace game {

LevelServices& levelServices() {
    static LevelServices services;
    return services;
}

namespace {

constexpr int kFirstLevelWithInterstitial = 6;
constexpr int kMusicTracks = 4;
constexpr int kBatch = LevelRound::kBatch;
// Panel slot offsets; an entry stands at offset - 220.
constexpr float kSlotOffsets[kBatch] = {360, 270, 180, 90};
constexpr float kPanelEntrySize = 75;
constexpr float kZoomPerPixel = 0.005f;
constexpr float kZoomMin = 1, kZoomMax = 2;
constexpr float kRecentrePerPixel = 18;
constexpr double kPenaltyPopupSeconds = 0.9;
constexpr float kBlurFadeFloor = 0.557f;
// The victory overlay's children by position.
constexpr int kWinFirstImage = 1, kWinTimeText = 3, kWinBestText = 4, kWinFirstStar = 5;

engine::Object* findObject(engine::Engine& e, const char* name) {
    engine::Object* o = e.find(name);
    if (!o) platform::log(std::string("level: no object \"") + name + "\" in the scene");
    return o;
}

template <typename T>
engine::Ref<T> findComponent(engine::Engine& e, const char* name) {
    engine::Object* o = findObject(e, name);
    return engine::Ref<T>(o ? o->getComponent<T>() : nullptr);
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

    round = LevelRound(Level_Manager::getTimer());
    findSceneObjects();
    if (auto* t = countHints_text.get()) {
        t->setText(std::to_string(platform::defaultStore().getInt(keys::countHints, 0)));
    }
    startRoutine(hintStateChecker());
    loadlevel(index);
    startRoutine(fade_app_name());
    playMusic();
}

void Level::findSceneObjects() {
    engine::Engine& e = engine();
    scene_.head = findComponent<engine::Image>(e, "ImageHead");
    scene_.area = engine::Ref<engine::Object>(findObject(e, "x_y_to_0"));
    scene_.panel = engine::Ref<engine::Object>(findObject(e, "panel"));
    scene_.message = engine::Ref<engine::Object>(findObject(e, "level_message"));
    scene_.fade = findComponent<engine::Image>(e, "bkg_fade");
    scene_.sparks = engine::Ref<engine::Object>(findObject(e, "level_name"));
    scene_.title = engine::Ref<engine::Object>(findObject(e, "Canvas (2)"));
    scene_.timer = engine::Ref<engine::Object>(findObject(e, "Timer"));
    scene_.pauseButton = engine::Ref<engine::Object>(findObject(e, "button_pause"));
}

// ---------------------------------------------------------------- building

void Level::loadlevel(int index) {
    engine::Engine& e = engine();
    std::optional<DataLevel> data =
        parseDataLevel(Level_Manager::getTextAssetFromZip(index, "data.json"));
    if (!data) {
        platform::log("level " + std::to_string(index) + ": no readable description");
        unplayable_ = true;
        // No picture: a dark card instead of a white one, so the message reads.
        if (auto* head = scene_.head.get()) head->color = {0.06f, 0.07f, 0.15f, 1};
        if (engine::Object* message = scene_.message.get()) {
            if (auto* t = message->getComponent<engine::Text>()) {
                t->setText(localization().translate(Level_Manager::checkLevelExist(index)
                                                        ? "level_not_loaded"
                                                        : "level_not_loaded_check_settings"));
            }
            if (engine::Object* back = message->child(0)) back->setActive(true);
        }
        return;
    }
    isTextItems = data->isTextItems;

    engine::Image* headImage = scene_.head.get();
    engine::Object* area = scene_.area.get();
    engine::Object* panel = scene_.panel.get();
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
        entries_.emplace_back(entry);
    }
}

void Level::initializeItems() {
    platform::SeededRandom fresh;  // seeded from the time
    platform::Random& rng = random ? *random : fresh;
    const std::vector<std::size_t> picks =
        LevelRound::drawBatch(std::min(items_1.size(), items_2.size()), rng);
    for (std::size_t slot = 0; slot < picks.size(); ++slot) {
        const float offset = kSlotOffsets[slot];
        const auto j = static_cast<std::ptrdiff_t>(picks[slot]);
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
    engine::Ref<engine::Image> fade = scene_.fade;
    if (engine::Object* name = scene_.sparks.get()) {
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

    engine::Ref<engine::Object> title = scene_.title;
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
    // A level that could not be read stays halted behind its message.
    if (unplayable_) co_return;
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
    if (auto* input = engine::Input::of(engine()); input && input->backPressed()) backKey();
    zoomStep();
    round.tick(engine().deltaTime());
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
    if (auto* urgency = timer_urgency.get()) urgency->show(timer);
    if (timer >= 0) {
        if (auto* t = timer_game.get()) {
            t->setText(Level_Manager::convertTime(static_cast<std::int32_t>(timer)));
        }
        return;
    }
    // Out of time: the level is lost once. Nothing is stored, so the lock and
    // best time stay as they were; the display keeps its last value.
    if (!round.loseIfOutOfTime()) return;
    showBackgroundLose();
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
    if (!round.miss()) return;  // the timer may go below zero: the next frame ends the level
    playSoundByName("miss_click", 0.8f);
    markMiss();
    engine::Object* parent = scene_.timer.get();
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

void Level::markMiss() {
    engine::Object* area = scene_.area.get();
    const engine::Input* input = engine::Input::of(engine());
    if (!area || !input || !input->pointerSeen() || !miss_mark_template.build) return;
    // On the picture, so it moves with a zoom or a pan while it shows.
    const engine::Vec2 at = engine::screenToLocal(*area, input->pointerPosition());
    engine::Object* mark = engine().instantiate(miss_mark_template, area);
    placeLocal(*mark, {at.x, at.y, -5});
}

// ---------------------------------------------------------------- finds

void Level::destroyItems(engine::Object* item) {
    const LevelRound::Find find = round.find();
    if (!find.counted) return;
    engine::Engine& e = engine();
    playSoundByName("find_sound", 0.5f);

    const auto* found = item ? item->getComponent<Item>() : nullptr;
    const int k = found ? found->getIndex() : 0;
    if (k >= 1 && static_cast<std::size_t>(k) <= entries_.size()) {
        if (engine::Object* entry = entries_[static_cast<std::size_t>(k - 1)].get()) {
            if (auto* panelEntry = entry->getComponent<Item_panel>()) panelEntry->destroy();
        }
    }

    // The found-effect at the centre of the item's rectangle, in front of the
    // items; it stays.
    if (engine::Object* area = scene_.area.get(); item && area) {
        engine::Object* effect = e.instantiate(circle_template, area);
        effect->transform().setLocalScale({1, 1, 0});
        const engine::Vec3 p = item->transform().localPosition();
        const engine::Vec2 size = engine::rectSize(*item);
        placeLocal(*effect, {p.x + 0.5f * size.x, p.y + 0.5f * size.y, -5});
    }

    // The next batch comes before the win: on the twelfth find of a level with
    // 16 items or more it burns in behind the victory overlay.
    if (find.nextBatch) initializeItems();
    if (!find.won) return;

    platform::KeyValueStore& store = platform::defaultStore();
    const int level = Level_Manager::getIndex();
    store.setInt(levelLockKey(level), 0);
    // The overlay reads the best time before it changes below.
    showBackgroundWin();
    store.setInt(levelScoreKey(level), round.bestTime(store.getInt(levelScoreKey(level), -1)));
    unlockNextLevel();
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
    const std::int32_t best = store.getInt(levelScoreKey(level), -1);
    auto append = [win](int position, const std::string& value) {
        engine::Object* o = win->child(position);
        if (auto* t = o ? o->getComponent<engine::Text>() : nullptr) {
            t->setText(t->text() + " \n" + value);
        }
    };
    append(kWinTimeText, Level_Manager::convertTime(round.secondsUsed()));
    append(kWinBestText, Level_Manager::convertTime(best));

    for (int k = 0; k < round.stars(); ++k) {
        if (engine::Object* star = win->child(kWinFirstStar + k)) star->setActive(true);
    }

    if (round.grantsHint(best == -1, musicRandom())) {
        store.setInt(keys::countHints, store.getInt(keys::countHints, 0) + 1);
    }

    for (int i = 0; win->child(i); ++i) {
        if (auto* image = win->child(i)->getComponent<engine::Image>()) {
            image->crossFadeAlpha(0, 0, false);
            image->crossFadeAlpha(1, 1, false);
        }
    }
}

engine::Routine Level::setBlurToImageHead() {
    engine::Ref<engine::Image> head = scene_.head;
    if (!head || !blur_mat) co_return;
    head->material = blur_mat;
    co_await engine::waitSeconds(0.2);
    if (!head) co_return;
    auto own = blur_mat->clone();
    head->material = own;
    const std::vector<ItemBlur> items = blurUnfoundItems(*head);
    while (own->getFloat("_SpriteFade", 0) > kBlurFadeFloor) {
        own->setFloat("_SpriteFade", own->getFloat("_SpriteFade", 0) - 0.01f);
        own->setFloat("_Blur_Intensity_1", own->getFloat("_Blur_Intensity_1", 0) + 0.017f);
        for (const ItemBlur& item : items) {
            item.material->setFloat("_SpriteFade", own->getFloat("_SpriteFade", 0));
            item.material->setFloat("_Blur_Intensity_1",
                                    own->getFloat("_Blur_Intensity_1", 0) * item.scale);
        }
        co_await engine::nextFrame();
    }
}

std::vector<Level::ItemBlur> Level::blurUnfoundItems(engine::Image& head) {
    std::vector<ItemBlur> out;
    engine::Object* area = scene_.area.get();
    if (!area || !blur_mat) return out;
    const float headWidth = engine::rectSize(*head.object()).x;
    for (int i = 0; area->child(i); ++i) {
        engine::Object* o = area->child(i);
        const Item* item = o->getComponent<Item>();
        auto* face = o->getComponent<engine::Image>();
        // Found items are erased (or on their way): only whole ones stay.
        const engine::Material* erase = item ? item->material() : nullptr;
        if (!face || !erase || erase->getFloat(item->eraseProperty(), 0) < 1) continue;
        const float width = engine::rectSize(*o).x;
        if (width <= 0) continue;
        auto mat = blur_mat->clone();
        face->material = mat;
        // The blur reaches as far on the screen as the picture's: its offsets
        // are fractions of the quad, and an item is narrower than the picture.
        out.push_back({mat, headWidth / width});
    }
    return out;
}

}  // namespace game
