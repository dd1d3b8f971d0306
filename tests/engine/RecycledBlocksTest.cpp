#include "engine/RecycledBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "SceneTestFixture.h"
#include "engine/AutoreleasePool.h"
#include "engine/Node.h"

#if defined(__SANITIZE_ADDRESS__)
#define RECYCLED_BLOCKS_TEST_POISONED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RECYCLED_BLOCKS_TEST_POISONED 1
#endif
#endif
#ifdef RECYCLED_BLOCKS_TEST_POISONED
#include <sanitizer/asan_interface.h>
#endif

namespace engine::test {
namespace {

using RecycledBlocksTest = SceneTest;

constexpr size_t kPointer = sizeof(void*);

// Each rounded size has a free list of its own; any request that rounds to a size shares its list.
TEST_F(RecycledBlocksTest, ABlockGivenBackIsTheNextOneTakenOfItsSize) {
    constexpr size_t kGrain = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    void* small = RecycledBlocks::take(kGrain + 1);
    void* large = RecycledBlocks::take(20 * kPointer);
    RecycledBlocks::give(small, kGrain + 1);
    RecycledBlocks::give(large, 20 * kPointer);

    void* nextLarge = RecycledBlocks::take(20 * kPointer);
    void* nextSmall = RecycledBlocks::take(2 * kGrain);  // rounds to the same size
    EXPECT_EQ(nextLarge, large);
    EXPECT_EQ(nextSmall, small);
    // Another size takes a block of its own.
    void* other = RecycledBlocks::take(40 * kPointer);
    EXPECT_NE(other, small);
    EXPECT_NE(other, large);
    RecycledBlocks::give(other, 40 * kPointer);
    RecycledBlocks::give(nextSmall, 2 * kGrain);
    RecycledBlocks::give(nextLarge, 20 * kPointer);

    // A size beyond the kept ones goes to the heap and back.
    void* big = RecycledBlocks::take(RecycledBlocks::kLargestKept + kPointer);
    EXPECT_NE(big, small);
    EXPECT_NE(big, large);
    RecycledBlocks::give(big, RecycledBlocks::kLargestKept + kPointer);
}

// Blocks of one size are cut from one slab: whole, apart, and aligned as new aligns.
TEST_F(RecycledBlocksTest, BlocksTakenTogetherAreAlignedAndApart) {
    constexpr size_t kBytes = 72;
    std::vector<char*> blocks;
    for (int i = 0; i < 300; ++i) {  // more than one slab holds
        auto* block = static_cast<char*>(RecycledBlocks::take(kBytes));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
        std::memset(block, i & 0xff, kBytes);
        blocks.push_back(block);
    }
    std::vector<char*> sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 1; i < sorted.size(); ++i) EXPECT_GE(sorted[i] - sorted[i - 1], 72);
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i][0], static_cast<char>(i & 0xff));
        EXPECT_EQ(blocks[i][kBytes - 1], static_cast<char>(i & 0xff));
    }
    for (char* block : blocks) RecycledBlocks::give(block, kBytes);
}

TEST_F(RecycledBlocksTest, AGoneParentsListIsTheNextParentsList) {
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

#ifdef RECYCLED_BLOCKS_TEST_POISONED
// A block on a free list is poisoned whole, so a list's pointer kept after the list let its block
// go is reported on its first use; taken again, the block is usable whole.
TEST_F(RecycledBlocksTest, AFreeBlockIsPoisonedUntilTakenAgain) {
    for (size_t bytes : {size_t{64}, size_t{256}, RecycledBlocks::kLargestKept}) {
        SCOPED_TRACE(bytes);
        auto* block = static_cast<char*>(RecycledBlocks::take(bytes));
        EXPECT_EQ(__asan_region_is_poisoned(block, bytes), nullptr);
        RecycledBlocks::give(block, bytes);
        EXPECT_TRUE(__asan_address_is_poisoned(block));
        EXPECT_TRUE(__asan_address_is_poisoned(block + bytes - 1));
        EXPECT_EQ(RecycledBlocks::take(bytes), block);
        EXPECT_EQ(__asan_region_is_poisoned(block, bytes), nullptr);
        RecycledBlocks::give(block, bytes);
    }
}
#endif

}  // namespace
}  // namespace engine::test
