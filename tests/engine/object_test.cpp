/*
 * Checks the object tree: positions derived through parents, sibling order and lookup by path,
 * references across a destroy, and component searches up and down the tree. Each test builds a
 * small tree on its own harness and reads it back, mostly without running a frame. The reference
 * test does need frames, because a destroy takes full effect only when a frame ends.
 */
#include <gtest/gtest.h>

#include "tests/engine/engine_test_util.h"
#include "tests/support/engine_harness.h"

using namespace enginetest;
using engine::Object;
using engine::Ref;
using engine::Vec3;

namespace {

// The tolerance absorbs float rounding: the cosine of 90 degrees, for one, does not come out as
// exactly zero.
void expectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.z, want.z, 1e-4);
}

struct TransformCase {
    const char* name;
    Vec3 parentPos;
    // In degrees, counter-clockwise when positive.
    float parentRot;
    Vec3 parentScale;
    Vec3 childLocal;
    Vec3 childWorld;
};

void PrintTo(const TransformCase& c, std::ostream* os) {
    *os << c.name;
}

// The child's local point is scaled and turned before the parent's position is added. In the 90
// degree row (1, 0) turns into (0, 1) and then moves to (10, 1); moving first would give (0, 11).
// In the last row (1, 1) scales to (2, 3), and the half turn makes it (-2, -3).
const TransformCase kTransforms[] = {
    {"identity parent", {0, 0, 0}, 0, {1, 1, 1}, {3, 4, 5}, {3, 4, 5}},
    {"translated parent", {10, -2, 1}, 0, {1, 1, 1}, {3, 4, 5}, {13, 2, 6}},
    {"rotated parent turns the child counter-clockwise",
     {10, 0, 0},
     90,
     {1, 1, 1},
     {1, 0, 0},
     {10, 1, 0}},
    {"scaled and rotated parent", {0, 0, 0}, 180, {2, 3, 1}, {1, 1, 0}, {-2, -3, 0}},
};

class Transforms : public testing::TestWithParam<TransformCase> {};

TEST_P(Transforms, WorldDerivesFromTheParentAndConvertsBack) {
    const TransformCase& c = GetParam();
    EngineHarness h;
    Object* parent = h.engine.createObject("p");
    parent->transform().setLocalPosition(c.parentPos);
    parent->transform().setLocalRotation(c.parentRot);
    parent->transform().setLocalScale(c.parentScale);
    Object* child = parent->addChild("c");
    child->transform().setLocalPosition(c.childLocal);

    expectNear(child->transform().worldPosition(), c.childWorld);
    // The way back: the parent must undo its own position, rotation and scale to return the local
    // point.
    expectNear(parent->transform().inverseTransformPoint(c.childWorld), c.childLocal);

    // Re-parenting with keepWorldPosition keeps the world position; without,
    // it keeps the local one.
    Object* other = h.engine.createObject("o");
    other->transform().setLocalPosition({5, 5, 0});
    other->transform().setLocalRotation(30);
    child->setParent(other, true);
    expectNear(child->transform().worldPosition(), c.childWorld);
    // The child has no rotation of its own, so its world rotation was the old parent's, and
    // keeping the world position keeps that too, despite the new parent's 30 degrees.
    EXPECT_NEAR(child->transform().worldRotation(), c.parentRot, 1e-3);
    child->setParent(nullptr, false);
    // With no parent, local and world space are the same, so the kept local position is now also
    // the world one.
    expectNear(child->transform().worldPosition(), child->transform().localPosition());
}

INSTANTIATE_TEST_SUITE_P(Objects, Transforms, testing::ValuesIn(kTransforms),
                         [](const testing::TestParamInfo<TransformCase>& tp) {
                             return "case" + std::to_string(tp.index);
                         });

TEST(Objects, HierarchyOrderAndPaths) {
    EngineHarness h;
    Object* root = h.engine.createObject("root");
    Object* a = root->addChild("a");
    Object* b = root->addChild("b");
    Object* c = root->addChild("c");
    // The order goes from a, b, c to c, a, b, and setAsLastSibling() below makes it c, b, a.
    c->setSiblingIndex(0);
    EXPECT_EQ(root->child(0), c);
    EXPECT_EQ(root->child(1), a);
    EXPECT_EQ(b->siblingIndex(), 2);
    a->setAsLastSibling();
    EXPECT_EQ(root->child(2), a);
    // An index past the last child gives null.
    EXPECT_EQ(root->child(3), nullptr);

    Object* leaf = b->addChild("x")->addChild("leaf");
    b->child(0)->setActive(false);
    EXPECT_EQ(root->findChild("b/x/leaf"), leaf);  // inactive children are found by path
    EXPECT_EQ(root->findChild("b/nope"), nullptr);
    EXPECT_FALSE(leaf->activeInHierarchy());
    // Deactivating x changes only the hierarchy state of leaf, not its own flag.
    EXPECT_TRUE(leaf->activeSelf());

    // A parent cannot move inside its own subtree.
    root->setParent(leaf);
    // The refused call leaves the tree as it was, so root is still a root.
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_TRUE(h.logged("setParent refused"));
}

TEST(Objects, RefsReadEmptyOnceTheDestroyIsApplied) {
    Journal j;
    EngineHarness h;
    Object* parent = h.engine.createObject("p");
    Object* child = parent->addChild("c");
    Rec* rec = child->addComponent<Rec>(j, "c");
    Ref<Object> parentRef = parent;
    Ref<Object> childRef = child;
    Ref<Rec> recRef = rec;
    // A reference to a derived component converts to one of its base and must empty along with it.
    Ref<engine::Component> baseRef = recRef;
    h.engine.loop().runFrame();

    bool validDuringFrame = false;
    rec->updateHook = [&](Rec& self) {
        // Destroys the parent of the object whose update is running, so the test also covers
        // children going down with their parent.
        self.engine().destroy(parentRef.get());
        // Until the frame ends the references still resolve, while destroyed() already reports
        // true for parent and child alike. The result is stored because it can be observed only
        // from inside the update.
        validDuringFrame = childRef && recRef && parentRef->destroyed() && child->destroyed();
    };
    h.engine.loop().runFrame();
    EXPECT_TRUE(validDuringFrame);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_FALSE(baseRef);
    EXPECT_TRUE(childRef.expired());
    EXPECT_EQ(recRef.get(), nullptr);
    EXPECT_EQ(h.engine.tree().rootCount(), 0);
    h.engine.destroy(childRef.get());  // null: ignored
}

TEST(Objects, ComponentLookupsInChildren) {
    Journal j;
    EngineHarness h;
    Object* root = h.engine.createObject("r");
    Object* off = root->addChild("off");
    off->setActive(false);
    Rec* hiddenRec = off->addComponent<Rec>(j, "h");
    Rec* deepRec = root->addChild("on")->addChild("deep")->addComponent<Rec>(j, "d");

    // getComponent() looks at the object itself, never at its children.
    EXPECT_EQ(root->getComponent<Rec>(), nullptr);
    // The branch below "off" comes first but is inactive, so it is skipped unless true is passed,
    // as in the next check.
    EXPECT_EQ(root->components().inChildren<Rec>(), deepRec);
    EXPECT_EQ(root->components().inChildren<Rec>(true), hiddenRec);
    EXPECT_EQ(root->components().allInChildren<Rec>().size(), 1u);
    EXPECT_EQ(root->components().allInChildren<Rec>(true).size(), 2u);
    // The upward search begins with the object itself.
    EXPECT_EQ(deepRec->object()->components().inParent<Rec>(), deepRec);
    root->addComponent<Rec>(j, "r");
    // The tree now holds three Rec components, but all() counts only those on root.
    EXPECT_EQ(root->components().all<Rec>().size(), 1u);
}

}  // namespace
