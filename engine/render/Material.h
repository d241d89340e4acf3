#pragma once
// Materials: an effect (shader) plus named float and colour properties.
//
// Property names are chosen by the scene that builds the material; the effect
// reads them by slot. A material made with
//     Material("item", Effect::CircleErase, {"_CircleFade_Size_1"})
// feeds the value of "_CircleFade_Size_1" to the circle erase's first float.
//
// Effects and their slots:
//   Sprite       texture x colour.
//   CircleErase  f0 size: 1 shows the whole quad, shrinking towards 0 erases it
//                from the rim inwards; -0.2 or less shows nothing.
//   Burn         f0 value: 0 shows the quad, 1 has burnt it away (noise
//                dissolve with a glowing rim); c0 rim colour.
//   BlurFade     f0 fade: 1 full brightness, lower darkens; f1 blur intensity:
//                0 sharp, about 1 strongly blurred.
//   Shine        f0 band position: -1 left of the quad ... 1 right of it; c0
//                band colour (default soft white).
//   Tint         c0 tint: the texture's colour x tint x 2, alpha x tint alpha.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

enum class Effect { Sprite, CircleErase, Burn, BlurFade, Shine, Tint };

class Material {
  public:
    Material(std::string name, Effect effect, std::vector<std::string> floatSlots = {},
             std::vector<std::string> colorSlots = {});

    const std::string& name() const { return name_; }
    Effect effect() const { return effect_; }

    void setFloat(const std::string& property, float value);
    float getFloat(const std::string& property, float fallback = 0) const;
    bool hasFloat(const std::string& property) const;
    void setColor(const std::string& property, Color value);
    Color getColor(const std::string& property, Color fallback = {}) const;
    bool hasColor(const std::string& property) const;

    // The effect's inputs in slot order (0 or white when the slot is unset).
    float floatSlot(int slot) const;
    Color colorSlot(int slot, Color fallback = {}) const;
    int floatSlotCount() const { return static_cast<int>(floatSlots_.size()); }
    int colorSlotCount() const { return static_cast<int>(colorSlots_.size()); }

    // Additive blending (particles, glows) instead of alpha blending.
    bool additive = false;

    // An own copy: changing it changes no other user of this material.
    std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }

    // Bumped on every property change; backends may cache uniforms by it.
    unsigned version() const { return version_; }

  private:
    std::string name_;
    Effect effect_;
    std::vector<std::string> floatSlots_;
    std::vector<std::string> colorSlots_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    unsigned version_ = 0;
};

}  // namespace engine
