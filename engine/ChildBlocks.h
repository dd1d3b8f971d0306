#pragma once

#include <cstddef>
#include <new>

namespace engine {

// The storage of child lists. A screen builds hundreds of parents with a handful of children
// each and tears them down again at the next page, so the blocks of the two sizes a list starts
// with (room for 8 children, then 32) go back to a free list of their size when a list lets them
// go, and the next list of that size takes one from there instead of asking the heap. They are
// cut from slabs of their own, so that the blocks kept do not break up the heap the rest of the
// program shares. Other sizes come from the heap and go back to it.
//
// The free lists never shrink: they hold at most as many blocks as there were lists of their
// size at once, and every block stays reachable until the process ends. Under AddressSanitizer a
// free block is poisoned, so that a use after its list let it go is still reported. Main thread
// only, like the nodes.
class ChildBlocks {
public:
    // The sizes kept for reuse, in bytes.
    static constexpr size_t kSmallBlock = 8 * sizeof(void*);
    static constexpr size_t kLargeBlock = 32 * sizeof(void*);

    // A block of at least `bytes`; one of a kept size when `bytes` fits it.
    static void* take(size_t bytes);
    // Gives back a block that take(bytes) returned, with the same `bytes`.
    static void give(void* block, size_t bytes) noexcept;

    // A standard allocator over the blocks, for the vector that holds a node's children.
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
