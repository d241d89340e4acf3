#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

// What the layout last wrote for an element, to tell which of the anchored
// position and the local position game code changed since.
struct Placement {
    Ref<Object> object;
    Vec2 anchored;
    Vec2 local;
};

std::unordered_map<const Object*, Placement>& placements() {
    static std::unordered_map<const Object*, Placement> map;
    return map;
}

void prunePlacements() {
    static std::size_t limit = 4096;
    auto& map = placements();
    if (map.size() < limit) return;
    std::erase_if(map, [](const auto& kv) { return kv.second.object.get() != kv.first; });
    limit = std::max<std::size_t>(4096, map.size() * 2);
}

Placement* placementOf(const Object& o) {
    auto& map = placements();
    auto it = map.find(&o);
    if (it == map.end() || it->second.object.get() != &o) return nullptr;
    return &it->second;
}

void remember(Object& o, Vec2 anchored, Vec2 local) {
    prunePlacements();
    placements()[&o] = Placement{Ref<Object>(&o), anchored, local};
}

Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

Vec2 parentSize(const Object& o) {
    const Object* p = o.parent();
    return p ? rectSize(*p) : Vec2{};
}

// The anchors' reference point in the parent's local space: where the pivot
// lies when the anchored position is zero.
Vec2 referencePoint(const Object& o) {
    const RectTransform& r = *o.transform().rectIf();
    const Object* p = o.parent();
    Vec2 psize = parentSize(o);
    Vec2 pmin{};
    if (p && p->transform().rectIf()) pmin = mul(p->transform().rectIf()->pivot, psize) * -1.0f;
    Vec2 anchor = r.anchorMin + mul(r.anchorMax - r.anchorMin, r.pivot);
    return pmin + mul(anchor, psize);
}

Vec2 localXY(const Object& o) {
    Vec3 p = o.transform().localPosition();
    return {p.x, p.y};
}

void writeLocalXY(Object& o, Vec2 xy) {
    Vec3 p = o.transform().localPosition();
    o.transform().setLocalPosition({xy.x, xy.y, p.z});
}

void syncPosition(Object& o) {
    RectTransform& r = *o.transform().rectIf();
    const Vec2 ref = referencePoint(o);
    const Vec2 local = localXY(o);
    const Placement* last = placementOf(o);
    bool fromLocal;
    if (last) {
        fromLocal = r.anchoredPosition == last->anchored && !(local == last->local);
    } else {
        // A new element: a builder that only set the local position meant it.
        fromLocal = r.anchoredPosition == Vec2{} && !(local == Vec2{});
    }
    if (fromLocal) {
        r.anchoredPosition = local - ref;
    } else {
        writeLocalXY(o, ref + r.anchoredPosition);
    }
    remember(o, r.anchoredPosition, localXY(o));
}

void placeRootCanvas(Canvas& canvas) {
    Object& o = *canvas.object();
    Engine& e = o.engine();
    const float w = float(e.screenWidth()), h = float(e.screenHeight());
    float s = canvas.scaleFactor();
    if (!(s > 0)) s = 1;
    RectTransform& r = o.transform().rect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.sizeDelta = {w / s, h / s};
    r.anchoredPosition = {w / 2, h / 2};
    Vec3 p = o.transform().localPosition();
    o.transform().setLocalPosition({w / 2, h / 2, p.z});
    o.transform().setLocalScale({s, s, 1});
    o.transform().setLocalRotation(0);
    remember(o, r.anchoredPosition, localXY(o));
}

void syncOne(Object& o) {
    if (auto* c = o.getComponent<Canvas>(); c && c->isRootCanvas()) {
        placeRootCanvas(*c);
    } else if (o.transform().hasRect()) {
        syncPosition(o);
    }
}

}  // namespace

// ---------------------------------------------------------------- rect maths

Vec2 rectSize(const Object& o) {
    const RectTransform* r = o.transform().rectIf();
    if (!r) return {};
    return r->sizeDelta + mul(r->anchorMax - r->anchorMin, parentSize(o));
}

RectF localRect(const Object& o) {
    const RectTransform* r = o.transform().rectIf();
    if (!r) return {};
    Vec2 size = rectSize(o);
    return {-r->pivot.x * size.x, -r->pivot.y * size.y, size.x, size.y};
}

void setRectSize(Object& o, Vec2 size) {
    RectTransform& r = o.transform().rect();
    r.sizeDelta = size - mul(r.anchorMax - r.anchorMin, parentSize(o));
}

Vec2 anchoredPosition(Object& o) {
    syncLayout(o);
    return o.transform().rect().anchoredPosition;
}

void setAnchoredPosition(Object& o, Vec2 position) {
    syncLayout(o);
    o.transform().rect().anchoredPosition = position;
    syncOne(o);
}

void setLocalPositionXY(Object& o, Vec2 position) {
    syncLayout(o);
    writeLocalXY(o, position);
    if (o.transform().hasRect()) syncOne(o);
}

void stretchToParent(Object& o) {
    RectTransform& r = o.transform().rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 0.5f};
    r.sizeDelta = {0, 0};
    r.anchoredPosition = {0, 0};
}

std::array<Vec3, 4> worldCorners(const Object& o) {
    RectF r = localRect(o);
    const Transform& t = o.transform();
    return {t.transformPoint({r.x, r.y, 0}), t.transformPoint({r.x, r.y + r.h, 0}),
            t.transformPoint({r.x + r.w, r.y + r.h, 0}), t.transformPoint({r.x + r.w, r.y, 0})};
}

RectF worldRect(const Object& o) {
    auto c = worldCorners(o);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 screenToLocal(const Object& o, Vec2 screen) {
    Vec3 p = o.transform().inverseTransformPoint({screen.x, screen.y, 0});
    return {p.x, p.y};
}

Vec2 localToScreen(const Object& o, Vec2 local) {
    Vec3 p = o.transform().transformPoint({local.x, local.y, 0});
    return {p.x, p.y};
}

bool containsScreenPoint(const Object& o, Vec2 screen) {
    if (!o.transform().hasRect()) return false;
    // An element scaled to nothing covers no point (its inverse would be made up).
    const Affine m = o.transform().localToWorld();
    if (m.a * m.d - m.b * m.c == 0) return false;
    return localRect(o).contains(screenToLocal(o, screen));
}

void syncLayout(Object& o) {
    // Ancestors first: an element's placement depends on its parent's size.
    std::vector<Object*> chain;
    for (Object* p = &o; p; p = p->parent()) chain.push_back(p);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) syncOne(**it);
}

void syncLayoutTree(Object& o) {
    syncOne(o);
    for (int i = 0; i < o.childCount(); ++i) syncLayoutTree(*o.child(i));
}

// ---------------------------------------------------------------- canvases

float CanvasScaler::scaleFactorFor(int screenWidth, int screenHeight) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 ||
        screenHeight <= 0)
        return 1;
    const double lw = std::log2(double(screenWidth) / referenceResolution.x);
    const double lh = std::log2(double(screenHeight) / referenceResolution.y);
    const double m = matchWidthOrHeight;
    return float(std::exp2(lw + (lh - lw) * m));
}

bool Canvas::isRootCanvas() const {
    for (Object* p = object()->parent(); p; p = p->parent()) {
        if (p->getComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* top = this;
    for (Object* p = object()->parent(); p; p = p->parent()) {
        if (auto* c = p->getComponent<Canvas>()) top = c;
    }
    return top;
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor();
    Engine& e = object()->engine();
    if (auto* scaler = object()->getComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->scaleFactorFor(e.screenWidth(), e.screenHeight());
    return baseScaleFactor > 0 ? baseScaleFactor : 1;
}

int Canvas::effectiveSortOrder() {
    if (overrideSorting || isRootCanvas()) return sortOrder;
    return rootCanvas()->sortOrder;
}

Vec2 Canvas::screenToCanvas(Vec2 screen) const {
    return screenToLocal(*object(), screen);
}
Vec2 Canvas::canvasToScreen(Vec2 p) const {
    return localToScreen(*object(), p);
}

void Canvas::forceUpdateCanvases(Engine& engine) {
    for (Canvas* c : engine.findAllByType<Canvas>()) {
        if (c->isRootCanvas()) c->layoutNow();
    }
}

void Canvas::layoutNow() {
    if (!isRootCanvas()) {
        rootCanvas()->layoutNow();
        return;
    }
    syncLayoutTree(*object());
}

// ---------------------------------------------------------------- alpha groups

float groupAlpha(const Object& o) {
    float a = 1;
    for (const Object* p = &o; p; p = p->parent()) {
        for (AlphaGroup* g : p->getComponents<AlphaGroup>()) {
            if (g->enabled()) a *= g->alpha;
        }
    }
    return a;
}

bool groupsBlockRaycasts(const Object& o) {
    for (const Object* p = &o; p; p = p->parent()) {
        for (AlphaGroup* g : p->getComponents<AlphaGroup>()) {
            if (g->enabled() && !g->blocksRaycasts) return false;
        }
    }
    return true;
}

bool groupsInteractable(const Object& o) {
    for (const Object* p = &o; p; p = p->parent()) {
        for (AlphaGroup* g : p->getComponents<AlphaGroup>()) {
            if (g->enabled() && !g->interactable) return false;
        }
    }
    return true;
}

}  // namespace engine
