#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "game/level/Item.h"
#include "game/level/Item_panel.h"
#include "game/level/RotateHint.h"
#include "game/presentation/Effects.h"
#include "game/presentation/Feedback.h"
#include "game/scenes/LevelSceneKit.h"

// The object templates the level instantiates while it plays.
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

// Anchored at the lower-left corner of its parent, pivot there too.
void cornerAnchored(Object& o) {
    o.transform().rect().anchorMin = o.transform().rect().anchorMax = {0, 0};
    o.transform().rect().pivot = {0, 0};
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
    root.transform().rect().sizeDelta = {75, 75};
    image(root, nullptr)->material = burn;
    root.addComponent<Item_panel>();
    Object* label = root.addChild("text");
    // Nearly the column's width (150): long single words need it.
    label->transform().rect().sizeDelta = {140, 72};
    auto* t = text(*label, "", 22, kInk, true);
    t->bestFit = true;
    t->minSize = 12;
    t->maxSize = 22;
}

}  // namespace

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
            root.transform().rect().sizeDelta = {110, 110};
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
                             root.transform().rect().sizeDelta = {96, 96};
                             image(root, marker);
                             sparks(root, particle, kGold, 30, 6);
                             root.addComponent<RotateHint>();
                         }};
    // A short red cross where a tap found nothing.
    level->miss_mark_template =
        engine::Template{"miss_mark", [cross = uiSprite("icon_close")](Object& root) {
                             root.transform().rect().sizeDelta = {44, 44};
                             image(root, cross, {1.0f, 0.30f, 0.26f, 1});
                             root.addComponent<ShortMark>()->seconds = 0.6f;
                         }};
    level->penalty_timer_template = engine::Template{
        "penalty_timer", [](Object& root) {
            root.transform().rect().sizeDelta = {120, 50};
            text(root, "-3", 34, {1.0f, 0.35f, 0.30f, 1}, true);
            auto* anim = root.addComponent<engine::SimpleAnimation>();
            anim->clip = {
                engine::AnimEffect::slide(nullptr, Vec2{0, -40}, Vec2{0, -90}, 0.8f),
                engine::AnimEffect::fade(nullptr, 1.0f, 0.0f, 0.8f, engine::Ease::InQuad)};
        }};
}

}  // namespace game::levelscene
