/*
 * Builds the level selection screen as a tree of UI objects and hands the parts that change later
 * to the Select_level controller. The manager object and its components come first, because the
 * list, header and progress builders bind buttons to the controller or store references in it. The
 * list and its scroll bar start inactive while the progress bar starts active, so the screen opens
 * on its loading display. Cards and the message popup are only described here, as templates: the
 * message template is nested in the card template, which the controller receives last.
 */
#include "game/scenes/SelectLevelScene.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/core/Level_Manager.h"
#include "game/core/SceneObjects.h"
#include "game/menus/Popups.h"
#include "game/menus/Select_level.h"
#include "game/presentation/ScreenFader.h"
#include "game/presentation/ScreenRatio.h"
#include "game/ui/Canvas.h"
#include "game/ui/MenuKit.h"

namespace game {
namespace {

using engine::Object;
using engine::Vec2;
using namespace menukit;

// Card layout, in the card's space (its pivot at its top centre; children are
// placed from its centre).
constexpr Vec2 kCardSize{920, 160};
constexpr Vec2 kViewCentre{-45, -40};
// Leaves 40 units beyond a card's 920. Centred at x -45, the list runs from -525 to 435, which
// keeps the right-hand side free for the scroll bar.
constexpr float kViewWidth = 960;
// The list's distance from the canvas's top edge (under the header) and from
// its bottom edge.
constexpr float kListTop = 130, kListBottom = 50;

// The button faces are looked up once, when the template is made, and captured by value, so the
// factory stays usable after this function has returned.
engine::Template messageTemplate() {
    Faces ok = faces("button_wide_green", "button_wide_green_pressed");
    return engine::Template{
        "message", [ok](Object& root) {
            engine::stretchToParent(root);
            // The dim layer is a tap target as well as a shade, so the cards beneath cannot be
            // tapped while the popup is up.
            image(*stretched(root, "dim"), nullptr, {0, 0, 0, 0.55f}, true);
            Object* box = panel(root, "box", {0, -10}, {620, 340}, "message_title");
            auto* message = root.addComponent<Message>();
            message->txt = engine::Ref<engine::Text>(
                text(*element(*box, "txt", {0, 30}, {520, 150}), "", 28, kInk, true));
            // The text is empty until a message is set; a long one shrinks from 28 down to 14 to
            // stay inside its 520 x 150 box.
            message->txt->bestFit = true;
            message->txt->minSize = 14;
            message->txt->maxSize = 28;
            // The animator's callback may come when the message is already gone. The reference
            // then gives null, where a captured raw pointer would dangle.
            engine::Ref<Message> ref(message);
            captionButton(*box, "btn_ok", {0, -112}, {220, 68}, ok, "message_ok", message,
                          &Message::btnOK);
            auto* anim = root.addComponent<engine::Animator>();
            popupStates(*anim, box, [ref] {
                if (auto* m = ref.get()) m->destroy();
            });
            // The trigger only moves the popup on to Closing; the object itself is destroyed by
            // the callback handed to popupStates.
            anim->addTransition("Open", "Closing",
                                {engine::Animator::Condition::trigger("closeMessage")});
        }};
}

// The cell: 0 preview, 1 name, 2 time container (0 the time, then the clock
// and the empty star slots), 3 to 5 the stars, 6 the lock.
engine::Template cellTemplate(const std::shared_ptr<engine::Material>& shine,
                              const engine::Template& message) {
    // One CellArt serves all the cards: the factory captures the shared pointer, so building
    // another card looks up no sprites.
    struct CellArt {
        Faces card = faces("menu_level_card", "menu_level_card_hover");
        std::shared_ptr<engine::Sprite> frame = sprite("preview_frame"),
                                        clock = sprite("menu_clock");
        std::shared_ptr<engine::Sprite> full = sprite("star_full"), empty = sprite("star_empty");
        std::shared_ptr<engine::Sprite> lock = sprite("lock");
    };
    auto art = std::make_shared<CellArt>();
    // The pressed face is the lighter card, the hover face the kit's lighter copy.
    art->card.pressed = sprite("menu_level_card_hover");
    return engine::Template{
        "level_item", [art, shine, message](Object& root) {
            // With anchor and pivot both at the top centre, a card's position is that of its top
            // edge, measured from the top of its parent. Cards can then be stacked downwards
            // without half heights in the sums.
            auto& r = root.transform().rect();
            r.anchorMin = r.anchorMax = {0.5f, 1};
            r.pivot = {0.5f, 1};
            r.sizeDelta = kCardSize;
            auto* item = root.addComponent<Item_level>();
            item->message_pref = message;
            item->shiny_mat = shine;
            button(root, art->card, item, &Item_level::tryLoadLevel);

            Object* preview = element(root, "preview", {-357, 1}, {172, 128});  // 0
            image(*preview, nullptr, {0.85f, 0.78f, 0.66f, 1});
            image(*element(*preview, "frame", {0, 0}, {192, 140}), art->frame);
            auto* name =
                text(*element(root, "name", {36, 30}, {580, 56}), "", 32, kInk, true);  // 1
            name->align = engine::TextAlign::Left;
            name->bestFit = true;
            name->minSize = 16;
            name->maxSize = 32;
            Object* box = element(root, "time", {340, -34}, {180, 46});  // 2
            text(*element(*box, "value", {18, 0}, {130, 46}), "--:--", 26, kInk, true);
            image(*element(*box, "clock", {-62, 0}, {34, 34}), art->clock);
            const Vec2 starAt[3] = {{268, 28}, {340, 36}, {412, 28}};
            const float starSize[3] = {56, 66, 56};
            for (int k = 0; k < 3; ++k) {
                // The slots are children of the time box, whose centre is {340, -34} on the card,
                // so that offset is taken off. The first star's {268, 28} becomes {-72, 62} in the
                // box and lands exactly under its full star.
                image(*element(*box, "slot_" + std::to_string(k + 1), starAt[k] - Vec2{340, -34},
                               {starSize[k], starSize[k]}),
                      art->empty, {1, 1, 1, 0.8f});
            }
            // Full stars are direct children of the card and are added after the time box, so an
            // activated star covers its empty slot. Moving them would shift the child positions
            // listed above.
            for (int k = 0; k < 3; ++k) {  // 3, 4, 5
                Object* star = element(root, "star_" + std::to_string(k + 1), starAt[k],
                                       {starSize[k], starSize[k]});
                image(*star, art->full);
                star->setActive(false);
            }
            // The last child, so its shade lies over the whole content of the card. It is 908 x
            // 146, which leaves 6 units free at the sides and 7 at the top and bottom; the padlock
            // sits over the middle of the preview.
            Object* lock = element(root, "lock", {0, 0}, kCardSize - Vec2{12, 14});  // 6
            image(*lock, nullptr, {0.12f, 0.07f, 0.12f, 0.42f});
            image(*element(*lock, "padlock", {-357, 0}, {80, 94}), art->lock);
        }};
}

// Hangs from the top edge (positions given on a 720-unit-high canvas), so it
// stays above the list, which grows with the canvas on screens narrower than
// 16:9.
Object* topAnchored(Object& canvas, const std::string& name, Vec2 at, Vec2 size) {
    // Turns a height measured from the centre of a 720-unit canvas into a distance from the top
    // edge: 288 becomes -72. On a canvas 900 units high the element is still 72 below the top,
    // where a centre anchor would leave it 162 below.
    Object* o = element(canvas, name, {at.x, at.y - 360}, size);
    o->transform().rect().anchorMin = o->transform().rect().anchorMax = {0.5f, 1};
    return o;
}

void buildHeader(Object& canvas, Select_level* controller) {
    constexpr float kRibbonWidth = 520;
    Object* ribbon = topAnchored(canvas, "ribbon", {0, 288}, {kRibbonWidth, 143});
    image(*ribbon, sprite("banner_win"));
    shadowedTerm(*ribbon, "title", {0, 16}, {kit::ribbonTitleWidth(kRibbonWidth), 56},
                 "select_title", 36, kWhite);
    // In the top left corner at every screen shape, as the menu's quit button.
    Object* back = element(canvas, "btn_back", {0, 0}, {72, 72});
    pinToCorner(*back, {0, 1}, {60, 54});
    button(*back, faces("btnBack1", "btnBack2"), controller, &Select_level::btn_back);
}

void buildProgress(Object& canvas, Select_level* controller) {
    // The 500 x 28 fill area lies inside the 520 x 40 track, so 10 units of the track show at each
    // end and 6 above and below.
    Object* bar = element(canvas, "load_line", {0, -34}, {520, 40});
    image(*bar, sprite("slider_track"));
    shadowedTerm(*bar, "label", {0, 54}, {520, 44}, "select_loading", 30, kGold);
    auto* slider = bar->addComponent<engine::Slider>();
    Object* area = element(*bar, "fill_area", {0, 0}, {500, 28});
    Object* fill = area->addChild("fill");
    auto& fr = fill->transform().rect();
    // Both horizontal anchors sit on the left edge and the size adds nothing, so the fill starts
    // with no width and the full height of its area.
    fr.anchorMin = {0, 0};
    fr.anchorMax = {0, 1};
    fr.sizeDelta = {0, 0};
    image(*fill, sprite("slider_fill"));
    slider->fillRect = engine::Ref<Object>(fill);
    // The slider only displays progress; the player must not be able to drag it.
    slider->setInteractable(false);
    slider->transition = engine::Selectable::Transition::None;
    controller->load_line = engine::Ref<engine::Slider>(slider);
}

// Stretches an element over the canvas's height, from under the header to
// just above the bottom edge, at a fixed width and horizontal place.
void spanHeight(Object& o, float x, float width) {
    // With the anchors on both edges, the size is what is added to the parent's height: -180. On a
    // 720-unit canvas that gives 540 units, and the offset of -40 puts them between 230 and -310,
    // which is 130 below the top and 50 above the bottom.
    auto& r = o.transform().rect();
    r.anchorMin = {0.5f, 0};
    r.anchorMax = {0.5f, 1};
    r.sizeDelta = {width, -(kListTop + kListBottom)};
    r.anchoredPosition = {x, (kListBottom - kListTop) / 2};
}

void buildList(Object& canvas, Select_level* controller) {
    // The viewport fills the screen's height under the header, whatever its
    // shape; the list's content takes its height from it when it is built.
    Object* view = element(canvas, "scroll_view", {0, 0}, {0, 0});
    spanHeight(*view, kViewCentre.x, kViewWidth);
    image(*view, nullptr, {0, 0, 0, 0}, true);  // catches drags between the cards
    auto* scroll = view->addComponent<engine::ScrollView>();
    scroll->horizontal = false;
    scroll->wheelStep = 120;
    Object* content = view->addChild("scroll_content");
    auto& cr = content->transform().rect();
    // The content starts as large as the viewport. Its pivot is on the top edge, so extra height
    // extends it downwards and the first card stays in place.
    cr.anchorMin = {0, 0};
    cr.anchorMax = {1, 1};
    cr.pivot = {0.5f, 1};
    cr.sizeDelta = {0, 0};
    scroll->content = engine::Ref<Object>(content);
    scroll->viewport = engine::Ref<Object>(view);

    Object* bar = element(canvas, "scrollBar", {0, 0}, {0, 0});
    // The bar's centre is -45 + 480 + 24 = 459. At 22 units wide it starts at 448, 13 units clear
    // of the list's right edge at 435.
    spanHeight(*bar, kViewCentre.x + kViewWidth / 2 + 24, 22);
    image(*bar, nullptr, {0.1f, 0.05f, 0.1f, 0.45f}, true);
    auto* scrollbar = bar->addComponent<engine::Scrollbar>();
    Object* track = element(*bar, "track", {0, 0}, {0, 0});
    engine::stretchToParent(*track);
    Object* handle = track->addChild("handle");
    image(*handle, nullptr, {1.0f, 0.84f, 0.45f, 1}, true);
    scrollbar->handleRect = engine::Ref<Object>(handle);
    // The highlight belongs to the handle alone; the dark bar behind it keeps its colour.
    scrollbar->targetGraphic = engine::Ref<engine::Graphic>(handle->getComponent<engine::Image>());
    scrollbar->highlightedColor = {1, 0.95f, 0.8f, 1};
    scroll->verticalScrollbar = engine::Ref<engine::Scrollbar>(scrollbar);

    // List and bar are separate children of the canvas, so both have to be switched on when the
    // cards are ready. The controller gets a reference to each for that.
    view->setActive(false);
    bar->setActive(false);
    controller->scroll_view = engine::Ref<Object>(view);
    controller->scroll_content = engine::Ref<Object>(content);
    controller->scrollBar = engine::Ref<Object>(bar);
}

}  // namespace

void buildSelectLevelScene(engine::Engine& e) {
    // The second list names the normal faces of the buttons, the ones that need a lighter copy for
    // the mouse. The result stays in a local until the whole scene is built.
    const Preloaded pictures = preload(
        {"menu_backdrop", "banner_win", "btnBack1", "btnBack2", "slider_track", "slider_fill",
         "menu_level_card", "menu_level_card_hover", "preview_frame", "menu_clock", "star_full",
         "star_empty", "lock", "panel_dialog", "button_wide_green", "button_wide_green_pressed"},
        {"btnBack1", "menu_level_card", "button_wide_green"});
    Object* manager = e.createObject(scene_objects::manager);
    manager->addComponent<Level_Manager>();
    auto* controller = manager->addComponent<Select_level>();
    manager->addComponent<ScreenFader>()->fadeState = FadeState::Out;

    Object* cam = e.createObject("Main Camera");
    cam->addComponent<engine::Camera>()->backgroundColor = {0.08f, 0.08f, 0.16f, 1};

    Object* c = ui::canvas(e, scene_objects::canvas);
    addScreenAdaptation(*c);  // the factor of wide screens, or its search
    image(*stretched(*c, "background"), sprite("menu_backdrop"));
    // Siblings are drawn in the order they are added: the header comes after the list, so cards
    // scrolling up pass beneath the ribbon.
    buildList(*c, controller);
    buildHeader(*c, controller);
    buildProgress(*c, controller);

    auto shine = std::make_shared<engine::Material>("cell_shine", engine::Effect::Shine,
                                                    std::vector<std::string>{"_ShinyFX_Pos_1"});
    shine->setFloat("_ShinyFX_Pos_1", -1);
    controller->level_item_template = cellTemplate(shine, messageTemplate());
}

// The string is the key under which the scene is opened, so it must match the name used by
// callers.
void registerSelectLevelScene(engine::Engine& engine) {
    engine.scenes().registerScene("select_level", buildSelectLevelScene);
}

}  // namespace game
