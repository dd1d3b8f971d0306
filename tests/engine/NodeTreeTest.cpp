/*
 * Checks the node tree from the outside: small trees are built, changed, and then compared with
 * the draw order, bounds, colours or running state worked out by hand. The draw-order tests
 * flatten a tree into a list of names, so one comparison covers both the order and the set of
 * nodes reached. Each test starts on a fresh running scene from the fixture, and a tree only
 * starts running once it hangs below that scene. Nodes made by create() belong to the autorelease
 * pool at first, so raw pointers serve within a test body.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SceneTestFixture.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/TouchListener.h"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;

class NodeTreeTest : public SceneTest {
protected:
    static Node* named(const std::string& name, int z = 0) {
        Node* node = Node::create();
        node->setName(name);
        node->setLocalZOrder(z);
        return node;
    }
    // Flattens the tree to names in the order the walk calls back, the parent included. The true
    // flag makes the walk pass over invisible nodes with all that lies below them, which the
    // hidden-subtree test relies on.
    static Log drawOrder(Node* root) {
        Log names;
        root->visitInDrawOrder([&](Node* n) { names.push_back(n->getName()); }, true);
        return names;
    }
};

// A parent draws between its children: those with negative z come before it, those with zero or
// more after it. In the last case c(-2) and b(-1) precede p, and a(1) follows.
TEST_F(NodeTreeTest, ChildrenDrawInAscendingZThenOrderOfArrival) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> children;  // name, z, added in this order
        Log drawn;                                          // "p" is the parent
    };
    const Case cases[] = {
        {"by z", {{"a", 3}, {"b", 1}, {"c", 2}}, {"p", "b", "c", "a"}},
        {"equal z in arrival order", {{"a", 0}, {"b", 0}, {"c", 0}}, {"p", "a", "b", "c"}},
        {"negative z below the parent", {{"a", 1}, {"b", -1}, {"c", -2}}, {"c", "b", "p", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* parent = named("p");
        // The nodes are made with z 0, so the order can only come from the z handed to addChild.
        for (auto& [name, z] : c.children) parent->addChild(named(name), z);
        EXPECT_EQ(drawOrder(parent), c.drawn);
    }
}

// Children added at the end and children placed among their siblings mix: a reordered child
// counts as the latest arrival of its new z, and later additions still fall in behind it.
TEST_F(NodeTreeTest, AdditionsAfterAReorderKeepDrawOrder) {
    //   p: a(0) b(0) c(2)  -> b raised to 2 -> a c b -> d(1) e(2) f(0) -> a f d c b e
    Node* parent = named("p");
    parent->addChild(named("a"), 0);
    Node* b = named("b");
    parent->addChild(b, 0);
    parent->addChild(named("c"), 2);
    // c already holds z 2, so b lands behind it although b was added to the parent first.
    b->setLocalZOrder(2);
    EXPECT_EQ(drawOrder(parent), (Log{"p", "a", "c", "b"}));
    parent->addChild(named("d"), 1);
    parent->addChild(named("e"), 2);
    parent->addChild(named("f"), 0);
    // f joins a at z 0 and so comes before d(1), although d was added earlier. e is the last
    // arrival at z 2 and follows both c and b.
    EXPECT_EQ(drawOrder(parent), (Log{"p", "a", "f", "d", "c", "b", "e"}));
    // b is now alone at -1 and moves in front of the parent. g arrives at the same z afterwards,
    // so it follows b but still comes before p.
    b->setLocalZOrder(-1);
    parent->addChild(named("g"), -1);
    EXPECT_EQ(drawOrder(parent), (Log{"b", "g", "p", "a", "f", "d", "c", "e"}));
}

// A list that grows past the room it starts with (8, then 32, then the heap's) keeps its order
// whatever mix of z arrives, through removals and reorders too.
TEST_F(NodeTreeTest, AGrowingListKeepsDrawOrderWithMixedZ) {
    Node* parent = named("p");
    std::vector<std::pair<int, std::string>> expected;  // z, name; sorted stably below
    for (int i = 0; i < 70; ++i) {
        // The first six of every nine children take the rising value i / 9, and the other three
        // take a value from -2 to 2. For example 12 gets 1 and 65 gets 7, while 7 gets 49 % 5 - 2
        // = 2 and 8 gets 56 % 5 - 2 = -1, which must be inserted ahead of children already there.
        const int z = i % 9 < 6 ? i / 9 : (i * 7) % 5 - 2;  // mostly rising, with drops below
        const std::string name = std::to_string(i);
        parent->addChild(named(name), z);
        expected.emplace_back(z, name);
    }
    parent->removeChild(parent->getChildByName("3"));
    parent->removeChild(parent->getChildByName("40"));
    // 12 moves from z 1 to -1 and 65 from z 7 to 1, so one crosses to the other side of the parent
    // and the other passes many siblings.
    parent->getChildByName("12")->setLocalZOrder(-1);
    parent->getChildByName("65")->setLocalZOrder(1);
    std::erase_if(expected, [](auto& e) { return e.second == "3" || e.second == "40"; });
    for (auto& [z, name] : expected) {
        if (name == "12") z = -1;
        if (name == "65") z = 1;
    }
    // A reordered child is the latest arrival of its z.
    std::stable_partition(expected.begin(), expected.end(),
                          [](auto& e) { return e.second != "12" && e.second != "65"; });
    // The partition above put 12 and 65 at the end, and a stable sort keeps them behind all others
    // of equal z. Their new z values differ, so their order between themselves does not matter.
    std::stable_sort(expected.begin(), expected.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });

    // The parent has no entry in the expected list, so it is put in by hand between the negative z
    // values and the rest.
    Log drawn;
    for (const auto& [z, name] : expected)
        if (z < 0) drawn.push_back(name);
    drawn.push_back("p");
    for (const auto& [z, name] : expected)
        if (z >= 0) drawn.push_back(name);
    EXPECT_EQ(drawOrder(parent), drawn);
}

TEST_F(NodeTreeTest, HiddenSubtreesAreLeftOutOfTheVisibleWalk) {
    Node* parent = named("p");
    Node* hidden = named("h");
    hidden->addChild(named("under h"));
    hidden->setVisible(false);
    parent->addChild(hidden);
    parent->addChild(named("v"));
    EXPECT_EQ(drawOrder(parent), (Log{"p", "v"}));
    // The child's own visible flag was not touched. It counts as invisible because an ancestor is
    // hidden, so the answer must come from the whole chain of parents.
    EXPECT_FALSE(hidden->getChildren().front()->isVisibleInTree());
}

// Each refused call must leave both nodes as they were, so the checks look at the parent links and
// the child counts on either side. The tree stays p > c > g throughout the bad calls.
TEST_F(NodeTreeTest, MisusedAddChildIsRefusedAndChangesNothing) {
    Node* parent = named("p");
    Node* child = named("c");
    parent->addChild(child);
    Node* other = named("o");
    other->addChild(child);   // already has a parent
    child->addChild(parent);  // would make a cycle
    Node* grandchild = named("g");
    child->addChild(grandchild);
    // Looking only at the direct parent of g would find c and miss this cycle; the check has to
    // climb on to p.
    grandchild->addChild(parent);  // a cycle through two levels
    parent->addChild(parent);      // itself
    parent->addChild(nullptr);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(parent->getParent(), nullptr);
    EXPECT_EQ(grandchild->getChildrenCount(), 0u);

    // The leaf gives the added node children of its own, so a check that refused any node with
    // children, instead of looking for a real cycle, would fail here.
    other->addChild(named("leaf"));
    parent->addChild(other);  // a tree of its own, with children, is no cycle
    EXPECT_EQ(other->getParent(), parent);
}

TEST_F(NodeTreeTest, AddChildWithZAndTagAndLookUps) {
    Node* parent = named("p");
    Node* child = named("c");
    // The arguments after the child are its z and its tag; the tag is then used both to find the
    // child and to remove it.
    parent->addChild(child, 4, 99);
    EXPECT_EQ(child->getLocalZOrder(), 4);
    EXPECT_EQ(parent->getChildByTag(99), child);
    EXPECT_EQ(parent->getChildByName("c"), child);
    EXPECT_EQ(parent->getChildByTag(1), nullptr);
    parent->removeChildByTag(99);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// The counts rely on the pool not being drained during the test: its reference stays, so a node
// dropped by the holder goes from 3 back to 2, not to 1.
TEST_F(NodeTreeTest, UserObjectIsRetainedAndReleasedWhenReplaced) {
    RefPtr<Node> first = Node::create();
    RefPtr<Node> second = Node::create();
    Node* holder = named("h");
    holder->setUserObject(first.get());
    EXPECT_EQ(first->referenceCount(), 3u);  // pool, RefPtr, holder
    holder->setUserObject(second.get());
    EXPECT_EQ(first->referenceCount(), 2u);
    EXPECT_EQ(holder->getUserObject(), second.get());
    holder->setUserObject(nullptr);
    EXPECT_EQ(second->referenceCount(), 2u);
}

TEST_F(NodeTreeTest, EnterAndExitFollowTheRunningScene) {
    Node* parent = named("p");
    Node* child = named("c");
    parent->addChild(child);
    // Having a parent is not enough to run; the parent itself must be in a running scene.
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    // Holds the parent, and through its child list the child, so that both can still be asked
    // after the scene lets go.
    RefPtr<Node> keep(parent);
    // Passing false leaves out the cleanup, yet the exit must still reach the child.
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(child->isRunning());
}

// Removes its next sibling when it enters the scene.
class SiblingRemover : public Node {
public:
    static SiblingRemover* create() { return autoreleaseIfInitialized(new SiblingRemover, true); }
    void onEnter() override {
        Node::onEnter();
        const auto& siblings = getParent()->getChildren();
        // Comparing i + 1 with the size avoids wrapping below zero on an empty list and makes sure
        // a next sibling exists. When this node is the last child, nothing is removed.
        for (size_t i = 0; i + 1 < siblings.size(); ++i)
            if (siblings[i] == this) {
                getParent()->removeChild(siblings[i + 1].get(), true);
                // The loop must end here, because siblings refers to the parent's live list, which
                // the removal has just changed.
                break;
            }
    }
};

// The parent is put together outside the scene, so both children enter during the one
// scene->addChild call. The first then removes the second while the parent is still bringing its
// children in.
TEST_F(NodeTreeTest, ChildListChangedDuringEnterIsSafe) {
    Node* parent = named("p");
    parent->addChild(SiblingRemover::create());
    Node* doomed = named("doomed");
    parent->addChild(doomed);
    // The removal drops the parent's reference; this one lets the test ask the node afterwards
    // whether it runs.
    RefPtr<Node> keep(doomed);
    scene->addChild(parent);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_FALSE(doomed->isRunning());
}

// The listener is added once, before the node first enters the scene, and must survive removal and
// a second entry. Exactly one tap is expected, so a listener registered twice would fail as well
// as one that was lost.
TEST_F(NodeTreeTest, RetainedNodeAddedAgainAfterCleanupStillTakesTouches) {
    RefPtr<Node> button = Node::create();
    button->setContentSize(Size(50, 50));
    int taps = 0;
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [&](const Touch&) {
        ++taps;
        return true;
    };
    button->addTouchListener(listener);
    scene->addChild(button.get());
    button->removeFromParent();
    scene->addChild(button.get());
    // The node sits at the origin and is 50 x 50, so (10, 10) falls inside it.
    tap(Vec2(10, 10));
    EXPECT_EQ(taps, 1);
}

// The box is the scaled and turned rectangle around the anchor, which stays at (200, 300). Doubled
// about its centre, the node is 200 x 100 and starts at (200 - 100, 300 - 50) = (100, 250). After
// a quarter turn it is 50 x 100 and starts at (200 - 25, 300 - 50) = (175, 250). A negative scale
// must still give a positive width.
TEST_F(NodeTreeTest, WorldBoundingBoxFollowsPositionAnchorScaleAndRotation) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect expected;  // of a 100 x 50 node at (200, 300)
    };
    const Case cases[] = {
        {"anchor bottom left", {0, 0}, 1, 1, 0, {200, 300, 100, 50}},
        {"anchor centre", {0.5f, 0.5f}, 1, 1, 0, {150, 275, 100, 50}},
        {"scaled about the anchor", {0.5f, 0.5f}, 2, 2, 0, {100, 250, 200, 100}},
        {"negative scale flips in place", {0.5f, 0.5f}, -1, 1, 0, {150, 275, 100, 50}},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, {175, 250, 50, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setPosition(Vec2(200, 300));
        node->setAnchorPoint(c.anchor);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        Rect box = node->getWorldBoundingBox();
        // Rotation goes through sine and cosine in floating point, so the sides are compared with
        // a tolerance.
        EXPECT_NEAR(box.getMinX(), c.expected.getMinX(), 1e-3);
        EXPECT_NEAR(box.getMinY(), c.expected.getMinY(), 1e-3);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
    }
}

// root (100 x 100) > row (scaled 2, at (0, 500)) > cell (10 x 10 at (5, 5)); every change below
// the root shows in the root's bounds, however deep and whenever they were measured last.
TEST_F(NodeTreeTest, SubtreeBoundsFollowEveryChangeBelow) {
    Node* root = Node::create();
    root->setContentSize(Size(100, 100));
    Node* row = Node::create();
    row->setPosition(Vec2(0, 500));
    row->setScale(2.0f);
    root->addChild(row);
    Node* cell = Node::create();
    cell->setContentSize(Size(10, 10));
    cell->setPosition(Vec2(5, 5));
    row->addChild(cell);
    // The cell covers 5 to 15 in the row. Doubled and raised by 500 it covers x 10 to 30 and y 510
    // to 530 in the root, so joined with the root's own 100 x 100 the height becomes 530.
    EXPECT_EQ(root->getSubtreeBounds(), Rect(0, 0, 100, 530));
    // Bounds are in the node's own space, so the row's scale and position do not count here. The
    // row has no size itself but still contributes its origin, which is why the box starts at 0
    // and not at 5.
    EXPECT_EQ(row->getSubtreeBounds(), Rect(0, 0, 15, 15));

    cell->setPosition(Vec2(-20, 5));  // a grandchild moves
    // The cell's left edge at -20 becomes -40 in the root, and the width is 40 + 100 = 140.
    EXPECT_EQ(root->getSubtreeBounds(), Rect(-40, 0, 140, 530));
    cell->setContentSize(Size(10, 100));  // and grows
    // The cell's top is now 5 + 100 = 105 in the row, giving 500 + 2 * 105 = 710.
    EXPECT_EQ(root->getSubtreeBounds(), Rect(-40, 0, 140, 710));
    row->setScale(1.0f);
    // Without the doubling the left edge is -20 and the top 500 + 105 = 605.
    EXPECT_EQ(root->getSubtreeBounds(), Rect(-20, 0, 120, 605));
    row->removeFromParent();
    EXPECT_EQ(root->getSubtreeBounds(), Rect(0, 0, 100, 100));
}

TEST_F(NodeTreeTest, PositiveRotationTurnsClockwise) {
    Node* node = Node::create();
    node->setRotation(90.0f);
    // With y pointing up, a clockwise quarter turn takes a point on the right to straight below:
    // (10, 0) becomes (0, -10).
    Vec2 right = node->convertToWorldSpace(Vec2(10, 0));
    EXPECT_NEAR(right.x, 0.0f, 1e-4);
    EXPECT_NEAR(right.y, -10.0f, 1e-4);
}

TEST_F(NodeTreeTest, TransformsChainThroughParentsAndInvert) {
    Node* outer = Node::create();
    outer->setPosition(Vec2(100, 100));
    outer->setScale(2.0f);
    Node* inner = Node::create();
    inner->setPosition(Vec2(10, 20));
    outer->addChild(inner);
    // The inner offset is applied first, then the outer scale and position: (5 + 10, 5 + 20) =
    // (15, 25), doubled to (30, 50), plus 100 gives (130, 150).
    EXPECT_EQ(inner->convertToWorldSpace(Vec2(5, 5)), Vec2(130, 150));
    EXPECT_EQ(inner->convertToNodeSpace(Vec2(130, 150)), Vec2(5, 5));
    // This box is in the parent's space, so the outer scale and position are absent from it.
    EXPECT_EQ(inner->getBoundingBox().origin, Vec2(10, 20));
}

TEST_F(NodeTreeTest, LayersArePlacedByTheirBottomLeftUnlessToldOtherwise) {
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 255), 200, 100);
    layer->setPosition(Vec2(10, 10));
    EXPECT_EQ(layer->getWorldBoundingBox().origin, Vec2(10, 10));
    // From here the position places the anchor, at the centre of the 200 x 100 layer, so the
    // corner moves to (10 - 100, 10 - 50) = (-90, -40).
    layer->setIgnoreAnchorPointForPosition(false);
    EXPECT_EQ(layer->getWorldBoundingBox().origin, Vec2(-90, -40));
    EXPECT_EQ(Layer::create()->getContentSize(), Director::getInstance()->getWindowSize());
}

TEST_F(NodeTreeTest, OpacityAndColourCascadeOnlyFromCascadingParents) {
    // With cascading on, each channel is multiplied by 127 / 255 and rounded: 200 gives 99.6 and
    // so 100, 100 gives 49.8 and so 50, and 50 gives 24.9 and so 25. Cutting off the fraction
    // would be one too low each time.
    const struct {
        bool cascade;
        uint8_t opacity;
        Color3B color;
    } cases[] = {{false, 200, {200, 100, 50}}, {true, 100, {100, 50, 25}}};
    for (const auto& c : cases) {
        Node* menu = Node::create();
        menu->setOpacity(127);
        menu->setColor(Color3B(127, 127, 127));
        menu->setCascadeOpacityEnabled(c.cascade);
        menu->setCascadeColorEnabled(c.cascade);
        Node* item = Node::create();
        item->setOpacity(200);
        item->setColor(Color3B(200, 100, 50));
        // The item joins after the menu's values and switches are set, so they must reach a late
        // child too.
        menu->addChild(item);
        EXPECT_EQ(item->getDisplayedOpacity(), c.opacity);
        EXPECT_EQ(item->getDisplayedColor(), c.color);
        // Cascading changes only the displayed value; the item's own opacity stays as it was set.
        EXPECT_EQ(item->getOpacity(), 200);
    }
}

}  // namespace
}  // namespace engine::test
