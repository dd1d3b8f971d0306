#include "engine/ChildBlocks.h"

#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_CHILD_BLOCKS_POISONED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_CHILD_BLOCKS_POISONED 1
#endif
#endif
#ifdef ENGINE_CHILD_BLOCKS_POISONED
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

// Blocks are cut from slabs of this size, so that the blocks kept for reuse lie together and do
// not break up the heap that every other allocation shares.
constexpr size_t kSlabBytes = 16 * 1024;

// The free blocks of one kept size, latest given back first (the one most likely in the cache).
struct FreeList {
    size_t blockBytes;
    size_t cut = 0;  // blocks cut so far; `blocks` has room for all of them
    std::vector<void*> blocks;
};

struct FreeLists {
    FreeList small{ChildBlocks::kSmallBlock, 0, {}};
    FreeList large{ChildBlocks::kLargeBlock, 0, {}};
    std::vector<void*> slabs;
};

// Never destroyed: nodes may die in static destructors.
FreeLists& freeLists() {
    static FreeLists* lists = new FreeLists;
    return *lists;
}

// The free list whose blocks hold `bytes`, or null for a size that is not kept.
FreeList* freeListFor(size_t bytes) {
    FreeLists& lists = freeLists();
    if (bytes <= ChildBlocks::kSmallBlock) return &lists.small;
    if (bytes <= ChildBlocks::kLargeBlock) return &lists.large;
    return nullptr;
}

void poison([[maybe_unused]] void* block, [[maybe_unused]] size_t bytes) {
#ifdef ENGINE_CHILD_BLOCKS_POISONED
    ASAN_POISON_MEMORY_REGION(block, bytes);
#endif
}

void unpoison([[maybe_unused]] void* block, [[maybe_unused]] size_t bytes) {
#ifdef ENGINE_CHILD_BLOCKS_POISONED
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#endif
}

// Cuts a new slab into free blocks, the first of them on top.
void cutSlab(FreeList& list) {
    FreeLists& lists = freeLists();
    const size_t count = kSlabBytes / list.blockBytes;
    list.blocks.reserve(list.cut + count);  // so that giving a block back never allocates
    lists.slabs.reserve(lists.slabs.size() + 1);
    auto* slab = static_cast<char*>(::operator new(kSlabBytes));
    lists.slabs.push_back(slab);
    for (size_t i = count; i-- > 0;) list.blocks.push_back(slab + i * list.blockBytes);
    list.cut += count;
    poison(slab, kSlabBytes);
}

}  // namespace

void* ChildBlocks::take(size_t bytes) {
    FreeList* list = freeListFor(bytes);
    if (!list) return ::operator new(bytes);
    if (list->blocks.empty()) cutSlab(*list);
    void* block = list->blocks.back();
    list->blocks.pop_back();
    unpoison(block, list->blockBytes);
    return block;
}

void ChildBlocks::give(void* block, size_t bytes) noexcept {
    FreeList* list = freeListFor(bytes);
    if (!list) {
        ::operator delete(block);
        return;
    }
    poison(block, list->blockBytes);
    list->blocks.push_back(block);
}

}  // namespace engine
