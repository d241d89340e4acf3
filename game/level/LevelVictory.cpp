#include <string>
#include <vector>

#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "game/level/Item.h"
#include "game/level/Item_panel.h"
#include "game/level/Level.h"
#include "game/level/LevelParts.h"
#include "platform/store/Store.h"

// The finds the items report, and the won level: its stored result, the
// victory overlay and the blur of the picture behind it.
namespace game {
namespace {

constexpr float kBlurFadeFloor = 0.557f;
// The victory overlay's children by position.
constexpr int kWinFirstImage = 1, kWinTimeText = 3, kWinBestText = 4, kWinFirstStar = 5;

}  // namespace

// ---------------------------------------------------------------- finds

void LevelFinds::destroyItems(engine::Object* item) {
    const LevelRound::Find find = level_.round.find();
    if (!find.counted) return;
    level_.playSoundByName("find_sound", 0.5f);

    const auto* found = item ? item->getComponent<Item>() : nullptr;
    if (engine::Object* entry = level_.parts.builder->entry(found ? found->getIndex() : 0)) {
        if (auto* panelEntry = entry->getComponent<Item_panel>()) panelEntry->destroy();
    }
    if (item) showFoundEffect(*item);

    // The next batch comes before the win: on the twelfth find of a level with
    // 16 items or more it burns in behind the victory overlay.
    if (find.nextBatch) level_.initializeItems();
    if (find.won) level_.parts.victory->win();
}

// The found-effect at the centre of the item's rectangle, in front of the
// items; it stays.
void LevelFinds::showFoundEffect(engine::Object& item) {
    engine::Object* area = level_.objects.area.get();
    if (!area) return;
    engine::Object* effect = engine().instantiate(level_.circle_template, area);
    effect->transform().setLocalScale({1, 1, 0});
    const engine::Vec3 p = item.transform().localPosition();
    const engine::Vec2 size = engine::rectSize(item);
    placeLocal(*effect, {p.x + 0.5f * size.x, p.y + 0.5f * size.y, -5});
}

// ---------------------------------------------------------------- victory

void LevelVictory::win() {
    platform::KeyValueStore& store = platform::defaultStore();
    const int level = Level_Manager::getIndex();
    store.setInt(levelLockKey(level), 0);
    // The overlay reads the best time before it changes below.
    showBackgroundWin();
    store.setInt(levelScoreKey(level),
                 level_.round.bestTime(store.getInt(levelScoreKey(level), -1)));
    unlockNextLevel();
    routines().start(setBlurToImageHead());
    setInteractable(level_.panelButtons, false);
}

void LevelVictory::unlockNextLevel() {
    Level_Manager::unlockNextLevel();
}

void LevelVictory::showBackgroundWin() {
    showFadedIn(level_.background_black.get(), 0.5f, 0.5f);
    engine::Object* win = level_.background_win.get();
    if (win) win->setActive(true);
    level_.playSoundByName("win", 0.8f);
    if (!win) return;

    if (engine::Object* first = win->child(kWinFirstImage)) {
        if (auto* image = first->getComponent<engine::Image>()) {
            image->crossFadeAlpha(0, 0, false);
            image->crossFadeAlpha(1, 1, false);
        }
    }
    platform::KeyValueStore& store = platform::defaultStore();
    const std::int32_t best = store.getInt(levelScoreKey(Level_Manager::getIndex()), -1);
    writeResults(*win, best);

    if (level_.round.grantsHint(best == -1, level_.parts.sound->random())) {
        store.setInt(keys::countHints, store.getInt(keys::countHints, 0) + 1);
    }

    for (int i = 0; win->child(i); ++i) {
        if (auto* image = win->child(i)->getComponent<engine::Image>()) {
            image->crossFadeAlpha(0, 0, false);
            image->crossFadeAlpha(1, 1, false);
        }
    }
}

// This play's time and the best one under their labels, and the stars.
void LevelVictory::writeResults(engine::Object& win, std::int32_t best) {
    auto append = [&win](int position, const std::string& value) {
        engine::Object* o = win.child(position);
        if (auto* t = o ? o->getComponent<engine::Text>() : nullptr) {
            t->setText(t->text() + " \n" + value);
        }
    };
    append(kWinTimeText, Level_Manager::convertTime(level_.round.secondsUsed()));
    append(kWinBestText, Level_Manager::convertTime(best));

    for (int k = 0; k < level_.round.stars(); ++k) {
        if (engine::Object* star = win.child(kWinFirstStar + k)) star->setActive(true);
    }
}

engine::Routine LevelVictory::setBlurToImageHead() {
    engine::Ref<engine::Image> head = level_.objects.head;
    const std::shared_ptr<engine::Material> blur = level_.blur_mat;
    if (!head || !blur) co_return;
    head->material = blur;
    co_await engine::waitSeconds(0.2);
    if (!head) co_return;
    auto own = blur->clone();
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

std::vector<LevelVictory::ItemBlur> LevelVictory::blurUnfoundItems(engine::Image& head) {
    std::vector<ItemBlur> out;
    engine::Object* area = level_.objects.area.get();
    if (!area || !level_.blur_mat) return out;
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
        auto mat = level_.blur_mat->clone();
        face->material = mat;
        // The blur reaches as far on the screen as the picture's: its offsets
        // are fractions of the quad, and an item is narrower than the picture.
        out.push_back({mat, headWidth / width});
    }
    return out;
}

}  // namespace game
