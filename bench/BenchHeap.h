#pragma once

// Fixes the heap's behaviour for the whole run, before any benchmark: freed memory is never
// handed back to the kernel, large blocks come from the heap rather than from their own
// mappings, and the heap is grown and touched once at the start. Otherwise each screen torn down
// gives its pages back and the next build faults them in again, which times the kernel rather
// than the screen (a baseline took five times as long that way).
class BenchHeap {
public:
    static void fix();
};
