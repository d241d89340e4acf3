#pragma once
// An item on the level picture. Its image shows the item's own picture through
// a private copy of the erase material; its first child is the tap area. Items
// start locked: they ignore taps, and neither image catches taps, until the
// panel asks for them.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

class Item : public engine::Component {
  public:
    // Item number k (1-based), shared with its panel entry "item_2_<k>".
    std::int32_t index = 0;
    // While true, taps on the item do nothing.
    bool lockClick = true;

    void setIndex(std::int32_t k) { index = k; }
    std::int32_t getIndex() const { return index; }

    // Lets taps reach the item: clears lockClick and makes its image and its
    // tap area catch taps again.
    void unlock();

    // The tap handler of the item's image and tap area: locks the item so that
    // it counts once, reports the find to the level on "GameManager", removes the
    // hint marker on it and erases the item over 0.2 s. The erased item stays in
    // the scene, locked.
    void destroy();

    // The item's own material (null before the creation step).
    engine::Material* material() const { return mat.get(); }
    const std::string& eraseProperty() const { return variable; }

  protected:
    void onCreate() override;

  private:
    engine::Routine erase();

    std::shared_ptr<engine::Material> mat;
    // 1 shows the item whole, -0.2 has erased it.
    std::string variable = "_CircleFade_Size_1";
};

}  // namespace game
