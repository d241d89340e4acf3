#pragma once
// An entry of the items-to-find panel: an image (the item's small picture, or
// transparent for word items) whose first child carries the item's word. It
// draws through a private copy of the burn material: 0 shows it, 1 has burnt
// it away. Every time the entry is switched on it burns in from 1 to 0 over
// about a second; destroy() burns it out and then removes it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

class Item_panel : public engine::Component {
  public:
    // Item number k, shared with its item "item_1_<k>".
    std::int32_t index = 0;
    // The shader property that burns the entry.
    std::string variable = "_Destroyer_Value_1";

    void setIndex(std::int32_t k) { index = k; }
    std::int32_t getIndex() const { return index; }

    // Starts the burn-out; the entry's object is removed once it has burnt away.
    void destroy();

    engine::Material* material() const { return mat.get(); }
    // The last value read back from the burn property.
    float burn() const { return burnValue; }

  protected:
    void onCreate() override;
    void onEnable() override;

  private:
    engine::Routine burnIn();
    engine::Routine burnOut();
    float setBurn(float value);

    std::shared_ptr<engine::Material> mat;
    float burnValue = 1;
};

}  // namespace game
