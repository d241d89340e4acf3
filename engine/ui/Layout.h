#pragma once
// Rect layout of UI elements and the canvases they live in.
//
// Space. A root canvas covers the screen: its object is placed at the screen
// centre and scaled by the canvas's scale factor, so the world space of every
// UI element is screen pixels with the origin at the bottom-left and y up (the
// same space as Input's touch positions). An element's own local units are the
// canvas's reference units.
//
// A UI element is an object whose transform has a rect (Transform::rect()). Its
// size is sizeDelta plus the anchors' span of the parent's size; its pivot sits
// at anchoredPosition from the anchors' reference point. The anchored position
// is the placement; the local position follows it when the layout runs (each
// canvas before it is drawn and before taps are routed; forceUpdateCanvases
// runs it at once), so elements follow their anchors when the parent's size
// changes. Writing the local position of an element the layout has placed moves
// its anchored position to match at once; before its first layout, a local
// position set while the anchored position was left at zero is kept.
#include <array>
#include <functional>
#include <optional>

#include "engine/core/Engine.h"

namespace engine {

// ---------------------------------------------------------------- rect maths

// The size of an element's rectangle in its local units (0, 0 without a rect).
Vec2 rectSize(const Object& object);
// The rectangle in the element's own local space (the pivot at the origin).
RectF localRect(const Object& object);
// Sets the size, keeping the anchors: sizeDelta becomes size minus the anchors'
// span of the parent's size.
void setRectSize(Object& object, Vec2 size);
// The anchored position, brought up to date with the local position first.
Vec2 anchoredPosition(Object& object);
void setAnchoredPosition(Object& object, Vec2 position);
// Moves the element's pivot in its parent's local space (z stays) and updates
// the anchored position to match.
void setLocalPositionXY(Object& object, Vec2 position);
// Stretches the element over its parent (anchors 0..1, no size delta, centred).
void stretchToParent(Object& object);

// The four corners in world space (screen pixels, y up): bottom-left,
// top-left, top-right, bottom-right.
std::array<Vec3, 4> worldCorners(const Object& object);
// The bounding box of the world corners.
RectF worldRect(const Object& object);
// Whether a screen point (pixels, y up) lies inside the element's rectangle.
bool containsScreenPoint(const Object& object, Vec2 screen);
// A screen point in the element's local space, and back.
Vec2 screenToLocal(const Object& object, Vec2 screen);
Vec2 localToScreen(const Object& object, Vec2 local);

// Brings the placement of one element (and of its ancestors) up to date.
void syncLayout(Object& object);
// Brings a whole subtree up to date (the object first, then its descendants).
void syncLayoutTree(Object& object);

// ---------------------------------------------------------------- canvases

// Turns a reference resolution into a scale factor for the screen: 0 fits the
// width, 1 fits the height, values between blend the two in log space.
class CanvasScaler : public Component {
  public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;

    float scaleFactorFor(int screenWidth, int screenHeight) const;
};

// A canvas: the root of a tree of UI elements drawn over the world. Root
// canvases draw in ascending sortOrder (equal orders keep hierarchy order), the
// elements of one canvas in hierarchy order (later ones on top). A canvas below
// another one is part of it unless it sets overrideSorting, which gives its
// subtree its own place in the order (open dropdown lists use that).
class Canvas : public Component {
  public:
    int sortOrder = 0;
    bool overrideSorting = false;
    // A root canvas on the top layer draws after the immediate-mode overlay
    // (above a screen fade) and catches taps before every other canvas; top
    // layer canvases sort among themselves by sortOrder.
    bool topLayer = false;
    // For a top layer canvas that is a modal dialog: what the back key does
    // while it is shown. The event system gives the key to the topmost shown
    // layer that has one, before any per-frame update, and the game beneath
    // does not see it that frame.
    std::function<void()> onBack;
    // Used when the object has no CanvasScaler.
    float baseScaleFactor = 1;

    // The factor in force: screen pixels per reference unit.
    float scaleFactor() const;
    bool isRootCanvas() const;
    // The topmost canvas above (or on) this one.
    Canvas* rootCanvas();
    // The order this canvas sorts by: its own when it is a root or overrides,
    // otherwise that of its root.
    int effectiveSortOrder();

    // Screen pixels (y up) to reference units of this canvas and back.
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvasPoint) const;

    // Lays out every canvas of the engine now (screen size, scaler, anchors).
    static void forceUpdateCanvases(Engine& engine);

    // Places the root canvas over the screen and lays out its subtree.
    void layoutNow();
};

// Clips the drawing and the taps of its object's descendants to its rectangle
// (a scroll view's viewport).
class RectMask : public Component {};

// Multiplies the alpha of everything drawn in its subtree. With blocksRaycasts
// off nothing in the subtree catches taps; with interactable off no widget in
// it reacts.
class AlphaGroup : public Component {
  public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

// The product of the alphas of the enabled alpha groups on the object and its
// ancestors.
float groupAlpha(const Object& object);
// False when an enabled alpha group on the object or above blocks nothing or is
// not interactable.
bool groupsBlockRaycasts(const Object& object);
bool groupsInteractable(const Object& object);

}  // namespace engine
