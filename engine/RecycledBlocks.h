#pragma once

#include <cstddef>

namespace engine {

// The memory of the engine objects that every list makes and drops by the hundred and that only
// lists of widgets have: touch listeners, menus, menu items, buttons, progress bars. Their
// classes take their blocks here (their own operator new and delete). Blocks of a size are
// carved from slabs kept apart from the rest of the heap, and a freed block waits for the next
// object of its size: a list built again allocates nothing for its widgets, and the heap's own
// blocks around them still merge when freed. The slabs are kept for the run, as many as the
// most objects of a size alive at once needed. Blocks larger than a few kilobytes come from the
// heap as usual.
//
// Under AddressSanitizer every block comes from the heap and goes back to it, so that the
// sanitizer sees each object's life whole: a use after destruction, an overflow or a leak is
// reported as for any other object. Main thread only.
class RecycledBlocks {
public:
    static void* take(std::size_t size);
    // `size` is the one the block was taken with.
    static void give(void* block, std::size_t size);
};

}  // namespace engine
