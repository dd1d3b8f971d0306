#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/RecycledBlocks.h"

namespace engine::test {
namespace {

struct Taken {
    void* block;
    std::size_t size;
    unsigned char mark;
};

// Fills every block whole with its own mark, then checks that no other block wrote over it.
void expectApart(const std::vector<Taken>& taken) {
    for (const Taken& t : taken) std::memset(t.block, t.mark, t.size);
    for (const Taken& t : taken) {
        const auto* bytes = static_cast<const unsigned char*>(t.block);
        for (std::size_t i = 0; i < t.size; ++i) ASSERT_EQ(bytes[i], t.mark) << t.size;
    }
}

TEST(RecycledBlocksTest, LiveBlocksAreAlignedWholeAndApartAcrossGivingBack) {
    // Sizes on and off the rounding, of several slabs' worth, and one beyond the recycled ones.
    const std::size_t sizes[] = {1, 16, 17, 200, 208, 1000, 4096, 5000};
    std::vector<Taken> taken;
    unsigned char mark = 1;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t size : sizes)
            for (int i = 0; i < 100; ++i)
                taken.push_back({RecycledBlocks::take(size), size, mark++});
        for (const Taken& t : taken)
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(t.block) % alignof(std::max_align_t), 0u);
        expectApart(taken);
        // Give every other block back: the next round takes them again beside the live ones.
        std::vector<Taken> kept;
        for (size_t i = 0; i < taken.size(); ++i) {
            if (i % 2)
                RecycledBlocks::give(taken[i].block, taken[i].size);
            else
                kept.push_back(taken[i]);
        }
        taken = kept;
    }
    for (const Taken& t : taken) RecycledBlocks::give(t.block, t.size);
}

}  // namespace
}  // namespace engine::test
