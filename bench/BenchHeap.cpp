#include "bench/BenchHeap.h"

#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Room the heap grows by whenever it must grow at all.
constexpr int kTopPad = 64 << 20;
// The largest block glibc still takes from the heap when asked to (its ceiling on 64-bit).
constexpr int kMappedFrom = 32 << 20;
// Touched once at the start: more than the largest benchmark holds at a time.
constexpr size_t kWarmBytes = size_t{256} << 20;
constexpr size_t kWarmBlock = size_t{1} << 20;

}  // namespace

void BenchHeap::fix() {
    mallopt(M_TRIM_THRESHOLD, 0x7fffffff);
    mallopt(M_TOP_PAD, kTopPad);
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    std::vector<void*> blocks;
    blocks.reserve(kWarmBytes / kWarmBlock);
    for (size_t made = 0; made < kWarmBytes; made += kWarmBlock) {
        void* block = std::malloc(kWarmBlock);
        if (!block) break;
        std::memset(block, 1, kWarmBlock);
        blocks.push_back(block);
    }
    for (void* block : blocks) std::free(block);
}
