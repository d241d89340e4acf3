/*
 * Places interface elements from their anchors, and works out canvas scale, conversions between
 * screen and local space, and the combined effect of alpha groups. Layout runs from ancestors to
 * descendants, because anchors are measured against the parent's size: syncLayout goes down the
 * chain to one element, syncLayoutTree through a whole subtree. Both pass each object to syncOne,
 * which fits a root canvas to the screen and sets the local position of other rect elements from
 * their anchor reference and anchoredPosition.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

Vec2 parentSize(const Object& o) {
    const Object* p = o.parent();
    return p ? rectSize(*p) : Vec2{};
}

Vec2 localXY(const Object& o) {
    Vec3 p = o.transform().localPosition();
    return {p.x, p.y};
}

void writeLocalXY(Object& o, Vec2 xy) {
    Vec3 p = o.transform().localPosition();
    o.transform().setLaidOutPosition({xy.x, xy.y, p.z});
}

void syncPosition(Object& o) {
    // The object must have a rect, which syncOne checks before calling.
    RectTransform& r = *o.transform().rectIf();
    const Vec2 ref = o.transform().anchorReference();
    if (!r.placed) {
        r.placed = true;
        // A new element: a builder that only set the local position meant it.
        const Vec2 local = localXY(o);
        // Adopts the local position once: with ref (100, 50) and local (130, 50), anchoredPosition
        // becomes (30, 0) and the element stays put. A non-zero anchoredPosition wins over the
        // local position.
        if (r.anchoredPosition == Vec2{} && !(local == Vec2{})) {
            r.anchoredPosition = local - ref;
            return;
        }
    }
    writeLocalXY(o, ref + r.anchoredPosition);
}

void placeRootCanvas(Canvas& canvas) {
    Object& o = *canvas.object();
    Engine& e = o.engine();
    const float w = float(e.screenWidth()), h = float(e.screenHeight());
    float s = canvas.scaleFactor();
    // Written this way round to catch NaN as well as zero and negative factors before the
    // divisions below.
    if (!(s > 0)) s = 1;
    RectTransform& r = o.transform().rect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    // The size is divided by the scale that is applied again below: a 1920 by 1080 screen at s =
    // 1.5 gives 1280 by 720 units that still cover it.
    r.sizeDelta = {w / s, h / s};
    r.anchoredPosition = {w / 2, h / 2};
    r.placed = true;
    writeLocalXY(o, {w / 2, h / 2});
    o.transform().setLocalScale({s, s, 1});
    o.transform().setLocalRotation(0);
}

void syncOne(Object& o) {
    // Tested before hasRect because a root canvas has a rect too, but takes its place from the
    // screen, not from anchors.
    if (auto* c = o.getComponent<Canvas>(); c && c->isRootCanvas()) {
        placeRootCanvas(*c);
    } else if (o.transform().hasRect()) {
        syncPosition(o);
    }
}

}  // namespace

// ---------------------------------------------------------------- rect maths

Vec2 rectSize(const Object& o) {
    return o.transform().rectSize();
}

RectF localRect(const Object& o) {
    const RectTransform* r = o.transform().rectIf();
    if (!r) return {};
    Vec2 size = rectSize(o);
    // The local origin is the pivot: a size of 200 by 100 with pivot (0.5, 0) spans x from -100 to
    // 100 and y from 0 to 100.
    return {-r->pivot.x * size.x, -r->pivot.y * size.y, size.x, size.y};
}

void setRectSize(Object& o, Vec2 size) {
    RectTransform& r = o.transform().rect();
    // sizeDelta comes on top of the span between the anchors: to be 300 wide in a parent of 400
    // with anchors at 0 and 1, it must be -100.
    r.sizeDelta = size - mul(r.anchorMax - r.anchorMin, parentSize(o));
}

Vec2 anchoredPosition(Object& o) {
    syncLayout(o);
    return o.transform().rect().anchoredPosition;
}

void setAnchoredPosition(Object& o, Vec2 position) {
    // Must come before the write: it marks a new element as placed, so that setting (0, 0) is kept
    // and not mistaken for a position never set.
    syncLayout(o);
    o.transform().rect().anchoredPosition = position;
    syncOne(o);
}

void setLocalPositionXY(Object& o, Vec2 position) {
    syncLayout(o);
    const Vec3 p = o.transform().localPosition();
    o.transform().setLocalPosition({position.x, position.y, p.z});
}

void stretchToParent(Object& o) {
    RectTransform& r = o.transform().rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 0.5f};
    r.sizeDelta = {0, 0};
    r.anchoredPosition = {0, 0};
}

// Corners run bottom-left, top-left, top-right, bottom-right, so the first and third are opposite.
std::array<Vec3, 4> worldCorners(const Object& o) {
    RectF r = localRect(o);
    const Transform& t = o.transform();
    return {t.transformPoint({r.x, r.y, 0}), t.transformPoint({r.x, r.y + r.h, 0}),
            t.transformPoint({r.x + r.w, r.y + r.h, 0}), t.transformPoint({r.x + r.w, r.y, 0})};
}

// The upright box around the corners, larger than a turned element: a square of 100 turned by 45
// degrees gives about 141 each way.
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
    // Only the chain is updated; siblings and children keep their old positions until they are
    // synced themselves.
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
    // Blending logarithms weighs the two ratios as factors: twice the reference width at the same
    // height gives 2 for m = 0, 1 for m = 1 and about 1.41 for m = 0.5.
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
    // A nested canvas uses the root's factor, and its own scaler and baseScaleFactor have no
    // effect.
    if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor();
    Engine& e = object()->engine();
    if (auto* scaler = object()->getComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->scaleFactorFor(e.screenWidth(), e.screenHeight());
    return baseScaleFactor > 0 ? baseScaleFactor : 1;
}

int Canvas::effectiveSortOrder() {
    if (overrideSorting || isRootCanvas()) return sortOrder;
    // Goes straight to the root, passing over canvases in between even if they override sorting.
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
        // Starts at the root because this canvas's own placement depends on the sizes above it.
        rootCanvas()->layoutNow();
        return;
    }
    syncLayoutTree(*object());
}

// ---------------------------------------------------------------- alpha groups

float groupAlpha(const Object& o) {
    // Groups multiply from the object itself upward, so two at 0.5 give 0.25; with no enabled
    // group the result stays 1.
    float a = 1;
    for (const Object* p = &o; p; p = p->parent()) {
        for (AlphaGroup* g : p->components().all<AlphaGroup>()) {
            if (g->enabled()) a *= g->alpha;
        }
    }
    return a;
}

bool groupsBlockRaycasts(const Object& o) {
    for (const Object* p = &o; p; p = p->parent()) {
        for (AlphaGroup* g : p->components().all<AlphaGroup>()) {
            // One enabled group that does not block decides for everything beneath it; a group
            // further down cannot undo that.
            if (g->enabled() && !g->blocksRaycasts) return false;
        }
    }
    return true;
}

bool groupsInteractable(const Object& o) {
    for (const Object* p = &o; p; p = p->parent()) {
        for (AlphaGroup* g : p->components().all<AlphaGroup>()) {
            if (g->enabled() && !g->interactable) return false;
        }
    }
    return true;
}

}  // namespace engine
