#include "engine/WeakRef.h"

#include <gtest/gtest.h>

#include "SceneTestFixture.h"
#include "engine/AutoreleasePool.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

namespace engine::test {
namespace {

using WeakRefTest = SceneTest;

// A node whose only reference is the one returned: dropping it destroys the node.
RefPtr<Node> made() {
    RefPtr<Node> node = Node::create();
    AutoreleasePool::instance().drain();
    return node;
}

TEST_F(WeakRefTest, FollowsTheObjectUntilItIsDestroyed) {
    RefPtr<Node> node = made();
    WeakRef<Node> first(node.get());
    WeakRef<Node> second(node.get());
    EXPECT_EQ(first.get(), node.get());
    EXPECT_TRUE(second);
    node.reset();
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_FALSE(second);
    EXPECT_EQ(WeakRef<Node>().get(), nullptr);
    EXPECT_EQ(WeakRef<Node>(nullptr).get(), nullptr);
}

// The place an object's liveness is kept is reused by later objects: a reference to an object
// that is gone must not come back to life when another one takes that place.
TEST_F(WeakRefTest, AGoneObjectStaysGoneWhileLaterObjectsComeAndGo) {
    RefPtr<Node> old = made();
    WeakRef<Node> toOld(old.get());
    old.reset();
    for (int round = 0; round < 3; ++round) {
        RefPtr<Node> later = made();
        WeakRef<Node> toLater(later.get());
        EXPECT_EQ(toOld.get(), nullptr);
        EXPECT_EQ(toLater.get(), later.get());
        RefPtr<Node> another = made();
        WeakRef<Node> toAnother(another.get());
        later.reset();
        EXPECT_EQ(toLater.get(), nullptr);
        EXPECT_EQ(toAnother.get(), another.get());
    }
    EXPECT_EQ(toOld.get(), nullptr);
}

}  // namespace
}  // namespace engine::test
