#include "engine/ChildBlocks.h"

#include <gtest/gtest.h>

#include "SceneTestFixture.h"
#include "engine/AutoreleasePool.h"
#include "engine/Node.h"

#if defined(__SANITIZE_ADDRESS__)
#define CHILD_BLOCKS_TEST_POISONED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHILD_BLOCKS_TEST_POISONED 1
#endif
#endif
#ifdef CHILD_BLOCKS_TEST_POISONED
#include <sanitizer/asan_interface.h>
#endif

namespace engine::test {
namespace {

using ChildBlocksTest = SceneTest;

constexpr size_t kPointer = sizeof(void*);

// Each kept size has a free list of its own; any request that fits a size shares its list.
TEST_F(ChildBlocksTest, ABlockGivenBackIsTheNextOneTakenOfItsSize) {
    void* small = ChildBlocks::take(3 * kPointer);
    void* large = ChildBlocks::take(20 * kPointer);
    ChildBlocks::give(small, 3 * kPointer);
    ChildBlocks::give(large, 20 * kPointer);

    void* nextLarge = ChildBlocks::take(ChildBlocks::kLargeBlock);
    void* nextSmall = ChildBlocks::take(ChildBlocks::kSmallBlock);
    EXPECT_EQ(nextLarge, large);
    EXPECT_EQ(nextSmall, small);
    ChildBlocks::give(nextSmall, ChildBlocks::kSmallBlock);
    ChildBlocks::give(nextLarge, ChildBlocks::kLargeBlock);

    // A size beyond the kept ones goes to the heap and back.
    void* big = ChildBlocks::take(ChildBlocks::kLargeBlock + kPointer);
    EXPECT_NE(big, small);
    EXPECT_NE(big, large);
    ChildBlocks::give(big, ChildBlocks::kLargeBlock + kPointer);
}

TEST_F(ChildBlocksTest, AGoneParentsListIsTheNextParentsList) {
    const void* block = nullptr;
    {
        Node* parent = Node::create();
        parent->addChild(Node::create());
        block = parent->getChildren().data();
    }
    AutoreleasePool::instance().drain();  // the parent and its child go

    Node* next = Node::create();
    next->addChild(Node::create());
    EXPECT_EQ(next->getChildren().data(), block);
    AutoreleasePool::instance().drain();
}

#ifdef CHILD_BLOCKS_TEST_POISONED
// A block on a free list is poisoned whole, so a list's pointer kept after the list let its block
// go is reported on its first use; taken again, the block is usable whole.
TEST_F(ChildBlocksTest, AFreeBlockIsPoisonedUntilTakenAgain) {
    for (size_t bytes : {ChildBlocks::kSmallBlock, ChildBlocks::kLargeBlock}) {
        SCOPED_TRACE(bytes);
        auto* block = static_cast<char*>(ChildBlocks::take(bytes));
        EXPECT_EQ(__asan_region_is_poisoned(block, bytes), nullptr);
        ChildBlocks::give(block, bytes);
        EXPECT_TRUE(__asan_address_is_poisoned(block));
        EXPECT_TRUE(__asan_address_is_poisoned(block + bytes - 1));
        EXPECT_EQ(ChildBlocks::take(bytes), block);
        EXPECT_EQ(__asan_region_is_poisoned(block, bytes), nullptr);
        ChildBlocks::give(block, bytes);
    }
}
#endif

}  // namespace
}  // namespace engine::test
