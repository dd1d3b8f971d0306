#pragma once

#include <cstddef>

namespace engine {

// The memory of the small engine structures every list makes and drops by the hundred: the
// child lists of its parents and the touch listeners of its buttons and menus. A screen builds
// hundreds of them and tears them down again at the next page, so a block that is let go waits
// for the next request of its size (sizes are rounded to new's alignment) instead of going back
// to the heap. Blocks are cut from slabs of their own, so that the blocks kept do not break up
// the heap the rest of the program shares. Blocks over a few kilobytes come from the heap and go
// back to it.
//
// The free blocks never go back: a size holds at most as many as were in use at once, and every
// block stays reachable until the process ends. Under AddressSanitizer a free block is poisoned,
// so that a use after its owner let it go is still reported. Main thread only, like the nodes.
class RecycledBlocks {
public:
    // The largest request served from the slabs, in bytes.
    static constexpr size_t kLargestKept = 4096;

    // A block of at least `bytes`, aligned as new aligns.
    static void* take(size_t bytes);
    // Gives back a block that take(bytes) returned, with the same `bytes`.
    static void give(void* block, size_t bytes) noexcept;

    // A standard allocator over the blocks (a node's child list).
    template <class T>
    class Allocator {
    public:
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "blocks use new's alignment");
        using value_type = T;

        Allocator() = default;
        template <class U>
        Allocator(const Allocator<U>&) noexcept {}

        T* allocate(size_t n) { return static_cast<T*>(take(n * sizeof(T))); }
        void deallocate(T* block, size_t n) noexcept { give(block, n * sizeof(T)); }

        template <class U>
        bool operator==(const Allocator<U>&) const noexcept {
            return true;
        }
    };
};

}  // namespace engine
