#pragma once
// 2D trigger areas. Every frame, after the updates, the trigger pass compares
// every pair of active colliders of which at least one is a trigger; when a
// pair starts to overlap, the trigger's object hears of it: its collider's
// onTriggerEnter callback runs and so does onTriggerEnter2D of each of its
// components that is a TriggerListener. Shapes follow the object's world
// position and scale (rotation is not used).
#include <functional>

#include "engine/core/Component.h"

namespace engine {

class Collider2D;

class TriggerListener {
  public:
    virtual ~TriggerListener() = default;
    virtual void onTriggerEnter2D(Collider2D& other) = 0;
};

class Collider2D : public Component {
  public:
    bool isTrigger = false;
    Vec2 offset{0, 0};
    std::function<void(Collider2D& other)> onTriggerEnter;

    // World-space tests.
    Vec2 worldCenter() const;
    bool overlaps(const Collider2D& other) const;

    struct Box {
        Vec2 center, half;
    };
    struct Circle {
        Vec2 center;
        float radius;
    };
    virtual bool isCircle() const = 0;
    virtual Box worldBox() const = 0;        // the bounding box for circles
    virtual Circle worldCircle() const = 0;  // the bounding circle for boxes
};

class BoxCollider2D : public Collider2D {
  public:
    Vec2 size{1, 1};
    bool isCircle() const override { return false; }
    Box worldBox() const override;
    Circle worldCircle() const override;
};

class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;
    bool isCircle() const override { return true; }
    Box worldBox() const override;
    Circle worldCircle() const override;
};

}  // namespace engine
