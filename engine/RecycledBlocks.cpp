#include "engine/RecycledBlocks.h"

#include <array>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_RECYCLED_BLOCKS_POISONED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_RECYCLED_BLOCKS_POISONED 1
#endif
#endif
#ifdef ENGINE_RECYCLED_BLOCKS_POISONED
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

// Sizes are rounded up to this, which keeps every block aligned for any object.
constexpr size_t kGrain = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr size_t kSlabBytes = 16 * 1024;

void poison([[maybe_unused]] void* block, [[maybe_unused]] size_t bytes) {
#ifdef ENGINE_RECYCLED_BLOCKS_POISONED
    ASAN_POISON_MEMORY_REGION(block, bytes);
#endif
}

void unpoison([[maybe_unused]] void* block, [[maybe_unused]] size_t bytes) {
#ifdef ENGINE_RECYCLED_BLOCKS_POISONED
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#endif
}

// The free blocks of one rounded size, latest given back first (the one most likely in the
// cache).
class Shelf {
public:
    explicit Shelf(size_t blockBytes) : m_blockBytes(blockBytes) {}

    void* take() {
        if (m_free.empty()) cutSlab();
        void* block = m_free.back();
        m_free.pop_back();
        unpoison(block, m_blockBytes);
        return block;
    }

    void give(void* block) noexcept {
        poison(block, m_blockBytes);
        m_free.push_back(block);  // room was made when the block was cut
    }

private:
    // Cuts a new slab into free blocks, the lowest address on top.
    void cutSlab() {
        const size_t count = kSlabBytes / m_blockBytes;
        m_free.reserve(m_cut + count);  // so that giving a block back never allocates
        m_slabs.reserve(m_slabs.size() + 1);
        auto* slab = static_cast<char*>(::operator new(count* m_blockBytes));
        m_slabs.push_back(slab);
        for (size_t i = count; i-- > 0;) m_free.push_back(slab + i * m_blockBytes);
        m_cut += count;
        poison(slab, count * m_blockBytes);
    }

    size_t m_blockBytes;
    size_t m_cut = 0;  // blocks cut so far; m_free has room for all of them
    std::vector<char*> m_slabs;
    std::vector<void*> m_free;
};

// The shelf of a kept size, made on first use and never destroyed: blocks may be given back in
// static destructors at exit.
Shelf& shelfFor(size_t bytes) {
    static std::array<Shelf*, RecycledBlocks::kLargestKept / kGrain + 1> shelves{};
    const size_t grains = (bytes + kGrain - 1) / kGrain;
    Shelf*& shelf = shelves[grains];
    if (!shelf) shelf = new Shelf(grains * kGrain);
    return *shelf;
}

bool kept(size_t bytes) {
    return bytes > 0 && bytes <= RecycledBlocks::kLargestKept;
}

}  // namespace

void* RecycledBlocks::take(size_t bytes) {
    if (!kept(bytes)) return ::operator new(bytes);
    return shelfFor(bytes).take();
}

void RecycledBlocks::give(void* block, size_t bytes) noexcept {
    if (!kept(bytes)) {
        ::operator delete(block);
        return;
    }
    shelfFor(bytes).give(block);
}

}  // namespace engine
