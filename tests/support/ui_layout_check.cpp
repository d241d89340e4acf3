/*
 * Goes through the UI's draw list once, reports graphics that pass the screen's edges and gathers
 * the controls that answer a tap at their centre. Those controls are then compared in pairs for
 * overlaps. Faults come back as text, and an empty list means that none were found.
 */
#include "tests/support/ui_layout_check.h"

#include <algorithm>
#include <sstream>

#include "engine/input/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace testsupport {

namespace {

constexpr float kSlack = 0.5f;  // pixels of rounding allowed at an edge

std::string describe(const engine::RectF& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ") " << r.w << " x " << r.h;
    return s.str();
}

// Turning and circling decorations (a spinning marker, clouds) may pass the
// screen's edge on purpose.
bool turned(const engine::Object& o) {
    // An upright rectangle has the same x at corners 0 and 1 and the same y at corners 1 and 2; a
    // slanted one does not.
    const auto c = engine::worldCorners(o);
    return c[0].x != c[1].x || c[1].y != c[2].y;
}

bool visible(const engine::UiDrawItem& item) {
    if (!item.graphic || item.alpha <= 0 || item.graphic->drawColor().a <= 0) return false;
    // A text without characters shows nothing, so its rectangle cannot be at fault.
    if (auto* t = dynamic_cast<engine::Text*>(item.graphic)) return !t->text().empty();
    return true;
}

// The overlap of two rectangles, more than a rounding's worth in both directions.
bool overlap(const engine::RectF& a, const engine::RectF& b) {
    // Negative when the two are apart: spans 0 to 10 and 20 to 30 give 10 - 20 = -10. An overlap
    // of exactly 1 pixel still passes.
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 1 && h > 1;
}

}  // namespace

std::vector<std::string> layoutFaults(engine::Engine& engine) {
    std::vector<std::string> faults;
    auto* ui = engine.system<engine::UiSystem>();
    // Reported as a fault, so that a scene without a UI does not pass as a good layout.
    if (!ui) return {"no UI system"};
    const float width = float(engine.screenWidth()), height = float(engine.screenHeight());

    struct Control {
        engine::Object* object;
        engine::RectF rect;
    };
    std::vector<Control> controls;
    for (const engine::UiDrawItem& item : ui->collect()) {
        if (!visible(item) || item.clipped) continue;
        engine::Object& o = *item.graphic->object();
        if (turned(o)) continue;
        const engine::RectF r = engine::worldRect(o);
        // A left edge at -0.4 passes as rounding, one at -0.6 is a fault.
        if (r.x < -kSlack || r.y < -kSlack || r.x + r.w > width + kSlack ||
            r.y + r.h > height + kSlack) {
            faults.push_back(o.name() + " leaves the screen: " + describe(r));
        }
        // A control the player can tap now: its own graphic answers a tap at
        // its centre.
        auto* selectable = o.getComponent<engine::Selectable>();
        if (!selectable || !selectable->isInteractable() || !item.graphic->raycastTarget) continue;
        const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        // Something else takes the tap, such as a panel lying on top, so this control cannot be
        // confused with its neighbours now.
        if (ui->raycast(centre) != item.graphic) continue;
        controls.push_back({&o, r});
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Control& a = controls[i];
            const Control& b = controls[j];
            // A control nested inside another covers part of it by design.
            if (a.object->isChildOf(b.object) || b.object->isChildOf(a.object)) continue;
            if (overlap(a.rect, b.rect))
                faults.push_back(a.object->name() + " overlaps " + b.object->name());
        }
    return faults;
}

}  // namespace testsupport
