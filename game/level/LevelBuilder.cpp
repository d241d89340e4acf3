/*
 * Turns the level's description into pairs of picture items and panel entries, hands them out in
 * random batches, and runs the opening title. loadlevel creates each pair with the same number and
 * appends both halves at the same position of items_1 and items_2. initializeItems later takes
 * pairs out of these lists and makes them visible and tappable. The title routine connects the two
 * stages: once faded, it asks for the first batch and lifts the pause, unless loading marked the
 * level unplayable.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/core/DataLevel.h"
#include "game/core/Level_Manager.h"
#include "game/level/Item.h"
#include "game/level/Item_panel.h"
#include "game/level/Level.h"
#include "game/level/LevelParts.h"
#include "game/services/Localization.h"
#include "game/services/TextCase.h"
#include "platform/log/Log.h"

// Building the level from its archive, the batches of items to find, and the
// title that opens the level.
namespace game {
namespace {

// kSlotOffsets needs one value per pick. With a larger batch the missing offsets would be zero,
// and the extra entries would all stand at -220.
constexpr int kBatch = LevelRound::kBatch;
// Panel slot offsets; an entry stands at offset - 220.
constexpr float kSlotOffsets[kBatch] = {360, 270, 180, 90};
constexpr float kPanelEntrySize = 75;

// A list in the description that is shorter than imgPos yields a default Vec3 instead of a read
// past its end.
Vec3 at(const std::vector<Vec3>& v, std::size_t i) {
    return i < v.size() ? v[i] : Vec3{};
}

// Every picture the scene shows, read and decoded in one batch, which
// spreads the work over a few threads: the header, then per item its
// picture and (picture levels) its panel picture.
std::vector<std::string> pictureNames(const DataLevel& data, bool withHead, bool withItems) {
    // The order is a contract with loadlevel, which takes the sprites one after another. Two items
    // on a picture level with a head give bg2.jpg, f-1.jpg, p-1.png, f-2.jpg, p-2.png; a word
    // level leaves out the two p- names.
    std::vector<std::string> pictures;
    if (withHead) pictures.push_back("bg2.jpg");
    if (!withItems) return pictures;
    for (std::size_t i = 0; i < data.imgPos.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        pictures.push_back("f-" + number + ".jpg");
        if (!data.isTextItems) pictures.push_back("p-" + number + ".png");
    }
    return pictures;
}

}  // namespace

// ---------------------------------------------------------------- building

void LevelBuilder::loadlevel(int index) {
    std::optional<DataLevel> data =
        parseDataLevel(Level_Manager::getTextAssetFromZip(index, "data.json"));
    if (!data) {
        showUnreadable(index);
        return;
    }
    level_.isTextItems = data->isTextItems;

    engine::Image* headImage = level_.objects.head.get();
    // Items need the play area and entries need the panel. If either is absent, no item pictures
    // are requested and no pairs are made.
    const bool withItems = level_.objects.area && level_.objects.panel;
    std::vector<std::shared_ptr<engine::Sprite>> sprites = Level_Manager::getSpritesFromResources(
        index, pictureNames(*data, headImage != nullptr, withItems));
    std::size_t nextSprite = 0;
    auto takeSprite = [&] {
        // Running past the end gives null, so a short result leaves the later images without a
        // sprite.
        return nextSprite < sprites.size() ? std::move(sprites[nextSprite++]) : nullptr;
    };

    // Takes a sprite under the same condition that put bg2.jpg in the list. If the two differed,
    // every later picture would land one place off.
    if (headImage) headImage->sprite = takeSprite();
    if (!withItems) return;
    for (std::size_t i = 0; i < data->imgPos.size(); ++i) {
        // The item takes its sprite before the entry does, matching the f- then p- order. A word
        // entry takes none, because none was listed for it.
        level_.items_1.emplace_back(createItem(i, *data, takeSprite()));
        engine::Object* entry = createEntry(i, *data, data->isTextItems ? nullptr : takeSprite());
        level_.items_2.emplace_back(entry);
        // entries_ keeps every entry in creation order, while items_2 shrinks with each batch;
        // entry(k) depends on that.
        entries_.emplace_back(entry);
    }
}

void LevelBuilder::showUnreadable(int index) {
    platform::log("level " + std::to_string(index) + ": no readable description");
    // LevelTitle reads this flag after the fade and then neither asks for items nor lifts the
    // pause.
    unplayable_ = true;
    // No picture: a dark card instead of a white one, so the message reads.
    if (auto* head = level_.objects.head.get()) head->color = {0.06f, 0.07f, 0.15f, 1};
    engine::Object* message = level_.objects.message.get();
    if (!message) return;
    if (auto* t = message->getComponent<engine::Text>()) {
        t->setText(localization().translate(Level_Manager::checkLevelExist(index)
                                                ? "level_not_loaded"
                                                : "level_not_loaded_check_settings"));
    }
    if (engine::Object* back = message->child(0)) back->setActive(true);
}

engine::Object* LevelBuilder::createItem(std::size_t i, const DataLevel& data,
                                         std::shared_ptr<engine::Sprite> sprite) {
    const int k = static_cast<int>(i) + 1;
    engine::Object* item = engine().instantiate(level_.item_template, level_.objects.area.get());
    item->transform().setLocalScale({1, 1, 1});
    const Vec3 pos = at(data.imgPos, i), size = at(data.imgSize, i);
    // Positions and sizes in the description are halved for the scene: a position of (200, -100)
    // becomes (100, -50).
    placeLocal(*item, {0.5f * pos.x, 0.5f * pos.y, -1});
    engine::setRectSize(*item, {0.5f * size.x, 0.5f * size.y});
    if (engine::Object* tapArea = item->child(0)) {
        const Vec3 bp = at(data.btnPos, i), bs = at(data.btnSize, i);
        // The tap area is a child of the item, so its position counts from the item and not from
        // the play area.
        placeLocal(*tapArea, {0.5f * bp.x, 0.5f * bp.y, 0});
        engine::setRectSize(*tapArea, {0.5f * bs.x, 0.5f * bs.y});
    }
    if (auto* image = item->getComponent<engine::Image>()) image->sprite = std::move(sprite);
    if (auto* component = item->getComponent<Item>()) component->setIndex(k);
    item->setName("item_1_" + std::to_string(k));
    return item;
}

engine::Object* LevelBuilder::createEntry(std::size_t i, const DataLevel& data,
                                          std::shared_ptr<engine::Sprite> sprite) {
    const int k = static_cast<int>(i) + 1;
    engine::Object* entry =
        engine().instantiate(level_.item_template_panel, level_.objects.panel.get());
    entry->transform().setLocalScale({1, 1, 1});
    placeLocal(*entry, {0, 0, 0});
    engine::setRectSize(*entry, {kPanelEntrySize, kPanelEntrySize});
    auto* entryImage = entry->getComponent<engine::Image>();
    if (data.isTextItems) {
        if (entryImage) entryImage->color = {0, 0, 0, 0};
        engine::Object* label = entry->child(0);
        if (auto* text = label ? label->getComponent<engine::Text>() : nullptr) {
            // A missing or empty word gives an empty label without a translation lookup; other
            // words are looked up in lower case.
            const std::string term = i < data.item_text.size() ? data.item_text[i] : "";
            text->setText(term.empty() ? std::string()
                                       : localization().translate(toLowerText(term)));
        }
    } else if (entryImage) {
        entryImage->color = {1, 1, 1, 1};
        entryImage->sprite = std::move(sprite);
        entryImage->preserveAspect = true;
    }
    if (auto* component = entry->getComponent<Item_panel>()) component->setIndex(k);
    // Stays off until its batch comes up. Switching it on there triggers onEnable, which starts
    // the burn-in.
    entry->setActive(false);
    entry->setName("item_2_" + std::to_string(k));
    return entry;
}

engine::Object* LevelBuilder::entry(int k) const {
    // Numbers start at 1, so entry(1) is entries_[0]; 0 and numbers above the item count give
    // null.
    if (k < 1 || static_cast<std::size_t>(k) > entries_.size()) return nullptr;
    return entries_[static_cast<std::size_t>(k - 1)].get();
}

void LevelBuilder::initializeItems() {
    auto& items_1 = level_.items_1;
    auto& items_2 = level_.items_2;
    platform::SeededRandom fresh;  // seeded from the time
    platform::Random& rng = level_.random ? *level_.random : fresh;
    // The smaller size bounds the draw, so an index fits both lists.
    const std::vector<std::size_t> picks =
        LevelRound::drawBatch(std::min(items_1.size(), items_2.size()), rng);
    for (std::size_t slot = 0; slot < picks.size(); ++slot) {
        const float offset = kSlotOffsets[slot];
        // Each pick is applied to the lists as the earlier slots left them: with picks 2 and 2,
        // the second takes what was element 3 at the start.
        const auto j = static_cast<std::ptrdiff_t>(picks[slot]);
        if (engine::Object* entry = items_2[j].get()) {
            entry->setActive(true);  // its burn-in starts
            placeLocal(*entry, {0, offset - 220, 0});
        }
        if (engine::Object* item = items_1[j].get()) {
            if (auto* component = item->getComponent<Item>()) component->unlock();
        }
        // Both lists lose the same position, which keeps element i of one paired with element i of
        // the other. It also stops a later batch from asking for the pair again.
        items_2.erase(items_2.begin() + j);
        items_1.erase(items_1.begin() + j);
    }
}

// ---------------------------------------------------------------- title

engine::Routine LevelTitle::fade_app_name() {
    // References are held across the waits and asked again on each frame, since a plain pointer
    // could outlive its object.
    engine::Ref<engine::Image> fade = level_.objects.fade;
    hideLaterSparks();
    engine::Ref<engine::Object> title = level_.objects.title;
    engine::Ref<engine::AlphaGroup> group;
    if (engine::Object* t = title.get()) {
        group = engine::Ref<engine::AlphaGroup>(t->getComponent<engine::AlphaGroup>());
        writeTitle(*t);
    }

    co_await engine::waitSeconds(2);

    float value = 1;
    while (value > 0) {
        // Lowers the image from whatever alpha it has, whereas the group's alpha is set outright
        // from value.
        if (auto* f = fade.get()) f->color.a -= 0.01f;
        if (auto* g = group.get()) g->alpha = value;
        // The step counts frames, not time: about 100 of them, near 1.7 s at 60 frames per second
        // and longer at a lower rate.
        value -= 0.01f;
        co_await engine::nextFrame();
    }

    if (auto* t = title.get()) t->setActive(false);
    // A level that could not be read stays halted behind its message.
    if (level_.parts.builder->unplayable()) co_return;
    // The batch is asked for before the pause is lifted, so play does not begin with an empty
    // panel.
    level_.initializeItems();
    level_.round.pause = false;
    setInteractable(level_.panelButtons, true);
}

// The sparks born from now on are invisible, so those of the first seconds
// show and fade with the title.
void LevelTitle::hideLaterSparks() {
    engine::Object* name = level_.objects.sparks.get();
    if (!name) return;
    engine::Object* first = name->child(0);
    // The second emitter is a child of the first, not its sibling, so without the first neither is
    // changed.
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

// The level number and its upper-cased name.
void LevelTitle::writeTitle(engine::Object& title) {
    engine::Object* holder = title.child(0);
    // Relies on the scene's layout: the text is the third child of the title's first child. If
    // that is absent, the title keeps its text.
    engine::Object* textObject = holder ? holder->child(2) : nullptr;
    if (auto* text = textObject ? textObject->getComponent<engine::Text>() : nullptr) {
        const int index = Level_Manager::getIndex();
        // Level 3 named "Old mill" reads "3. OLD MILL".
        text->setText(std::to_string(index) + ". " +
                      toUpperText(Level_Manager::getLevelName(index)));
    }
}

}  // namespace game
