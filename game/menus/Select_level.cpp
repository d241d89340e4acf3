/*
 * Builds the level list one cell a frame, then keeps the cells near the viewport switched on as it
 * scrolls. onStart() calls initialize(), which starts the prefetch for uncached previews and then
 * the build routine; fillCell() draws on that prefetch and on the caches in Level_Manager. When
 * the last cell is made, the build sizes the content, scrolls it, sets built_ and drops the
 * prefetch. A tap on a cell goes through Item_level, which stores the chosen index, fades and
 * loads the level scene, or shows a message when the level is absent.
 */
#include "game/menus/Select_level.h"

#include <algorithm>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "game/core/SceneObjects.h"
#include "game/menus/AudioIntroController.h"
#include "game/menus/Popups.h"
#include "game/services/Localization.h"
#include "game/services/TextCase.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"

namespace game {

namespace {

// The wait between starting a fade and loading the next scene, for both the way back and the way
// into a level.
constexpr double kFadeSeconds = 1.0;
// The distance from one cell top to the next. The layout in build() and the margins in
// showVisibleCells() both rest on it.
constexpr float kCellStep = 170;
constexpr float kCellX = 25;

engine::Object* childAt(engine::Object& o, int i) {
    return o.child(i);
}

void setChildText(engine::Object* o, const std::string& text) {
    if (!o) return;
    if (auto* t = o->getComponent<engine::Text>()) t->setText(text);
}

}  // namespace

// ---------------------------------------------------------------- Select_level

void Select_level::onStart() {
    engine::Engine& e = engine();
    e.loop().setTargetFrameRate(60);
    initialize();
    fader = engine::Ref<ScreenFader>(object()->getComponent<ScreenFader>());
    if (engine::Object* intro = e.find(scene_objects::menuMusic)) {
        if (auto* music = intro->getComponent<AudioIntroController>()) music->play();
    }
}

void Select_level::initialize() {
    // Previews not cached yet are decoded ahead of the build, off this thread.
    auto& previews = Level_Manager::previews;
    previews.resize(std::size_t(Level_Manager::getCountLevels()));
    std::vector<bool> wanted(previews.size());
    // A level is wanted when its cache slot is empty. On a second visit with levels 1 to 3 cached,
    // wanted[0] to wanted[2] are false and no jobs are submitted for them.
    for (std::size_t i = 0; i < previews.size(); ++i) wanted[i] = !previews[i];
    prefetch_ = std::make_unique<PreviewPrefetch>(engine(), std::move(wanted));
    routines().start(build());
}

void Select_level::onDestroy() {
    // Destroying the prefetch here drops the results still out when the scene is left in the
    // middle of the build.
    prefetch_.reset();
}

void Select_level::fillCell(engine::Object& cell, int i) {
    platform::KeyValueStore& store = platform::defaultStore();
    auto& previews = Level_Manager::previews;
    // The cache is indexed by level below, so it must be long enough even if initialize() has not
    // sized it. It is grown here and never cut.
    if (previews.size() < std::size_t(Level_Manager::getCountLevels())) {
        previews.resize(std::size_t(Level_Manager::getCountLevels()));
    }
    if (auto* item = cell.getComponent<Item_level>()) item->setIndex(i);

    // Preview: from the process-wide cache, read once per process.
    engine::Object* preview = childAt(cell, 0);
    auto* previewImage = preview ? preview->getComponent<engine::Image>() : nullptr;
    // A reference into the shared cache: filling it also serves later visits. Here i is 1-based
    // and must lie between 1 and the level count.
    std::shared_ptr<engine::Sprite>& slot = previews[std::size_t(i - 1)];
    if (!slot) {
        auto sprite = prefetch_ ? prefetch_->take(i)
                                : Level_Manager::getSpriteFromResources(i, "preview.png");
        // A failed read leaves the slot empty, so the next visit marks the level as wanted again.
        if (sprite) slot = sprite;
        // The description was read with the preview: getLevelName needs no archive.
        auto& names = Level_Manager::levelNames;
        // The term is valid only after take(i) above. A name already known is not overwritten, and
        // an empty term simply leaves the entry empty.
        if (prefetch_ && std::size_t(i) <= names.size() && names[std::size_t(i - 1)].empty()) {
            names[std::size_t(i - 1)] = prefetch_->nameTerm(i);
        }
    }
    if (slot && previewImage) previewImage->sprite = slot;

    const bool present = Level_Manager::checkLevelExist(i);
    const std::string name = present ? toUpperText(Level_Manager::getLevelName(i))
                                     : localization().translate("level_not_loaded");
    setChildText(childAt(cell, 1), std::to_string(i) + ". " + name);

    const std::int32_t score = store.getInt(levelScoreKey(i), -1);
    if (engine::Object* box = childAt(cell, 2))
        setChildText(box->child(0), Level_Manager::convertTime(score));

    const auto timer = static_cast<std::int32_t>(Level_Manager::getTimer());
    // A level without a stored score is rated as if it had used the whole timer, whereas the time
    // text above gets -1 for it.
    const int stars = Level_Manager::getCountStarsByTime(store.getInt(levelScoreKey(i), timer));
    for (int k = 0; k < 3; ++k) {
        // Stars fill from the left: with 2 stars, children 3 and 4 are on and child 5 is off.
        if (engine::Object* star = childAt(cell, 3 + k)) star->setActive(stars > k);
    }

    // A missing key counts as locked, so a level opens only once 0 has been stored for it.
    if (store.getInt(levelLockKey(i), 1) != 0) {
        if (auto* button = cell.getComponent<engine::Button>()) button->setInteractable(false);
    } else if (engine::Object* lock = childAt(cell, 6)) {
        lock->setActive(false);
    }
}

engine::Routine Select_level::build() {
    float y = 0;
    const int count = Level_Manager::getCountLevels();
    engine::Engine& e = engine();
    for (int i = 1; i <= count; ++i) {
        // Fetched again on each turn, because the object may have gone while the routine waited
        // for the next frame. Leaving here keeps built_ false.
        engine::Object* content = scroll_content.get();
        if (!content) co_return;
        engine::Object* cell = e.instantiate(level_item_template, content);
        cell->transform().setLocalScale({1, 1, 0});
        cell->transform().setLocalPosition({kCellX, y, -1});
        fillCell(*cell, i);
        cell->setActive(false);  // the cells in view come on once the list shows
        y -= kCellStep;
        if (auto* bar = load_line.get()) bar->setValue(float(i) / float(count));
        co_await engine::nextFrame();
    }
    if (auto* bar = load_line.get()) bar->object()->setActive(false);
    if (engine::Object* content = scroll_content.get()) {
        // The content stretches over the viewport: this makes it exactly as
        // tall as the cells. The viewport is 540 x degreeScreenResolution high
        // when the scene gives it no height of its own.
        float viewHeight = 540 * Level_Manager::degreeScreenResolution;
        if (engine::Object* view = scroll_view.get()) {
            // Brings the layout up to date before the viewport's height is read from it.
            engine::Canvas::forceUpdateCanvases(e);
            if (const float h = engine::rectSize(*view).y; h > 0) viewHeight = h;
        }
        // On a stretched axis sizeDelta is added to the parent's height. After 120 cells y is
        // -20400; with a viewport 960 high this gives 19440, and 960 + 19440 = 20400.
        content->transform().rect().sizeDelta = {0, -(y + viewHeight)};
    }
    if (auto* o = scroll_view.get()) o->setActive(true);
    if (auto* o = scrollBar.get()) o->setActive(true);
    // Set before showVisibleCells(), which does nothing until then. The scroll position comes
    // first as well, so the cells are chosen for the final offset.
    built_ = true;
    setScrollPosition();
    showVisibleCells();
    prefetch_.reset();
}

void Select_level::showVisibleCells() {
    engine::Object* content = scroll_content.get();
    engine::Object* view = scroll_view.get();
    if (!built_ || !content || !view) return;
    // Cell tops are measured down from the top of the viewport; one more cell
    // on either side stays on, so nothing pops in while the list moves.
    const float offset = engine::anchoredPosition(*content).y;
    const float viewHeight = engine::rectSize(*view).y;
    for (int k = 0; k < content->childCount(); ++k) {
        engine::Object* cell = content->child(k);
        const float top = offset + engine::anchoredPosition(*cell).y;
        // With a viewport 960 high, cells whose tops lie between -1300 and 340 are on.
        const bool near = top > -(viewHeight + 2 * kCellStep) && top < 2 * kCellStep;
        // Touches just the cells whose state changes, since this runs in each update.
        if (cell->activeSelf() != near) cell->setActive(near);
    }
}

void Select_level::setScrollPosition() {
    const int current = Level_Manager::getIndex();
    if (current < 2) return;
    engine::Object* content = scroll_content.get();
    engine::Object* view = scroll_view.get();
    if (!content || !view) return;
    // Level n is child n - 1, so the level before the current one is child n - 2: for level 5 this
    // is child 3, the cell of level 4. Level 1 has none before it and returned above.
    engine::Object* previous = content->child(current - 2);
    if (!previous) return;
    engine::Canvas::forceUpdateCanvases(engine());
    const engine::Vec3 a =
        view->transform().inverseTransformPoint(content->transform().worldPosition());
    const engine::Vec3 b =
        view->transform().inverseTransformPoint(previous->transform().worldPosition());
    // Only the height changes: the column keeps its place across the screen.
    engine::setAnchoredPosition(*content, {engine::anchoredPosition(*content).x, a.y - b.y});
}

void Select_level::onUpdate() {
    auto* input = engine::Input::of(engine());
    if (input && input->backPressed()) {
        // An open message goes first; the key leaves the selection otherwise.
        if (auto* message = engine().findByType<Message>()) {
            message->btnOK();
        } else {
            btn_back();
        }
    }
    showVisibleCells();
}

void Select_level::btn_back() {
    // The back key can come again during the fade; without this flag a second load would be
    // started.
    if (leaving_) return;
    leaving_ = true;
    if (auto* f = fader.get()) f->fadeState = FadeState::In;
    routines().start(loadStartMenu());
}

engine::Routine Select_level::loadStartMenu() {
    co_await engine::waitSeconds(kFadeSeconds);
    engine().scenes().loadScene("start_menu");
}

// ---------------------------------------------------------------- Item_level

void Item_level::tryLoadLevel() {
    if (Level_Manager::checkLevelExist(index)) {
        loadLevel();
        return;
    }
    engine::Engine& e = engine();
    engine::Object* canvas = e.find(scene_objects::canvas);
    engine::Object* popup = e.instantiate(message_pref, canvas);
    popup->transform().setLocalScale({1, 1, 1});
    if (auto* message = popup->getComponent<Message>()) {
        message->setMessage(localization().translate("level_not_loaded_check_settings"));
    }
}

void Item_level::loadLevel() {
    // Further taps during the fade must not start the routines again.
    if (loading_) return;
    loading_ = true;
    engine::Engine& e = engine();
    if (engine::Object* manager = e.find(scene_objects::manager)) {
        // Without the manager object the cell keeps the fader it had; a null one skips the fade,
        // and the level still loads after the wait.
        fader = engine::Ref<ScreenFader>(manager->getComponent<ScreenFader>());
    }
    Level_Manager::setIndex(index);
    if (auto* f = fader.get()) f->fadeState = FadeState::In;
    routines().start(loadLevelAfterFade());
    routines().start(shine());
}

engine::Routine Item_level::loadLevelAfterFade() {
    co_await engine::waitSeconds(kFadeSeconds);
    engine().scenes().loadScene("level");
}

engine::Routine Item_level::shine() {
    auto* face = getComponent<engine::Image>();
    if (!face || !shiny_mat) co_return;
    face->material = shiny_mat;
    float value = -1;
    // Sweeps from -1 towards 1 in steps of 0.05, one a frame: about 40 frames, or two thirds of a
    // second at 60 frames a second, which fits inside the fade.
    while (value < 1) {
        shiny_mat->setFloat("_ShinyFX_Pos_1", value);
        value += 0.05f;
        co_await engine::nextFrame();
    }
}

}  // namespace game
