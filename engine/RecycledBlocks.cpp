#include "engine/RecycledBlocks.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Sizes are rounded up to this, which keeps every block aligned for any object.
constexpr std::size_t kGrain = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t kLargestRecycled = 4096;
constexpr std::size_t kSlabBytes = 16 * 1024;

// The blocks of one size.
class Shelf {
public:
    explicit Shelf(std::size_t blockSize) : m_blockSize(blockSize) {}

    void* take() {
        if (m_free.empty()) addSlab();
        void* block = m_free.back();
        m_free.pop_back();
        return block;
    }

    void give(void* block) { m_free.push_back(block); }

private:
    void addSlab() {
        const std::size_t blocks = std::max<std::size_t>(1, kSlabBytes / m_blockSize);
        auto* slab = static_cast<char*>(::operator new(m_blockSize* blocks));
        m_slabs.push_back(slab);
        // Lowest address taken first.
        for (std::size_t i = blocks; i-- > 0;) m_free.push_back(slab + i * m_blockSize);
    }

    std::size_t m_blockSize;
    std::vector<char*> m_slabs;
    std::vector<void*> m_free;
};

// One shelf per rounded size, made on first use and never destroyed: an object may go after the
// statics are torn down at exit.
Shelf& shelfFor(std::size_t size) {
    static std::array<Shelf*, kLargestRecycled / kGrain + 1> shelves{};
    const std::size_t grains = (size + kGrain - 1) / kGrain;
    Shelf*& shelf = shelves[grains];
    if (!shelf) shelf = new Shelf(grains * kGrain);
    return *shelf;
}

bool fromTheHeap(std::size_t size) {
    return kAddressSanitizer || size > kLargestRecycled;
}

}  // namespace

void* RecycledBlocks::take(std::size_t size) {
    if (fromTheHeap(size)) return ::operator new(size);
    return shelfFor(size).take();
}

void RecycledBlocks::give(void* block, std::size_t size) {
    if (fromTheHeap(size)) {
        ::operator delete(block, size);
        return;
    }
    shelfFor(size).give(block);
}

}  // namespace engine
