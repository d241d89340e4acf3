#pragma once
// A headless engine with the UI installed and one 1280x720 canvas whose
// reference resolution matches the screen, so canvas units are pixels and an
// element with centred anchors at anchored position (x, y) sits at screen
// point (640 + x, 360 + y), y up.
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "tests/support/engine_harness.h"

namespace uitest {

using namespace engine;

class UiTest : public ::testing::Test {
  public:
    explicit UiTest(int width = 1280, int height = 720) : h(width, height) {
        installUi(e);
        canvas = makeCanvas("Canvas", 0);
    }

    Object* makeCanvas(const std::string& name, int sortOrder) {
        Object* c = e.createObject(name);
        c->addComponent<Canvas>()->sortOrder = sortOrder;
        c->addComponent<CanvasScaler>()->referenceResolution = {1280, 720};
        return c;
    }

    // A centred element of the given size at anchored position pos, with an
    // image that catches taps unless told otherwise.
    Object* box(Object* parent, const std::string& name, Vec2 pos, Vec2 size, bool catches = true) {
        Object* o = e.createObject(name, parent);
        RectTransform& r = o->transform().rect();
        r.sizeDelta = size;
        r.anchoredPosition = pos;
        o->addComponent<Image>()->raycastTarget = catches;
        return o;
    }

    // A button that counts its clicks.
    Button* button(Object* parent, const std::string& name, Vec2 pos, Vec2 size, int& clicks) {
        Object* o = box(parent, name, pos, size);
        auto* b = o->addComponent<Button>();
        b->onClick.add([&clicks] { ++clicks; });
        return b;
    }

    // Screen points are y up; the backend takes framebuffer pixels (y down).
    float fbY(float y) const { return float(e.screenHeight()) - y; }
    void tap(float x, float y) {
        h.backend.input().tap(x, fbY(y));
        e.loop().runFrame();
    }
    void press(float x, float y) {
        h.backend.input().press(x, fbY(y));
        e.loop().runFrame();
    }
    void moveTo(float x, float y) {
        h.backend.input().move(x, fbY(y));
        e.loop().runFrame();
    }
    void release(float x, float y) {
        h.backend.input().release(x, fbY(y));
        e.loop().runFrame();
    }

    enginetest::EngineHarness h;
    Engine& e = h.engine;
    Object* canvas = nullptr;
};

}  // namespace uitest
