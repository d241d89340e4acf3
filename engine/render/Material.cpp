/*
 * Stores a material's named properties and resolves an effect's numbered slots to them. A slot
 * holds only a property name, so a lookup goes from slot to name to value, and a value set later
 * under that name shows up in the slot at once.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, Effect effect, std::vector<std::string> floatSlots,
                   std::vector<std::string> colorSlots)
    : name_(std::move(name)),
      effect_(effect),
      floatSlots_(std::move(floatSlots)),
      colorSlots_(std::move(colorSlots)) {}

void Material::setFloat(const std::string& property, float value) {
    floats_[property] = value;
    // Counts every set, even one that repeats the old value, so a cache keyed on the version may
    // refresh needlessly but never misses a change.
    ++version_;
}

float Material::getFloat(const std::string& property, float fallback) const {
    // find() adds no entry for a missing name, so hasFloat() stays false after a read.
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

bool Material::hasFloat(const std::string& property) const {
    return floats_.count(property) != 0;
}

void Material::setColor(const std::string& property, Color value) {
    colors_[property] = value;
    ++version_;
}

Color Material::getColor(const std::string& property, Color fallback) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
}

bool Material::hasColor(const std::string& property) const {
    return colors_.count(property) != 0;
}

float Material::floatSlot(int slot) const {
    // An effect may ask for more slots than the material names; those read as 0, just like a named
    // property that was never set.
    if (slot < 0 || slot >= floatSlotCount()) return 0;
    return getFloat(floatSlots_[slot], 0);
}

Color Material::colorSlot(int slot, Color fallback) const {
    if (slot < 0 || slot >= colorSlotCount()) return fallback;
    return getColor(colorSlots_[slot], fallback);
}

}  // namespace engine
