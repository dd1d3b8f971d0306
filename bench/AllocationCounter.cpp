#include "bench/AllocationCounter.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BENCH_WRAPS_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define BENCH_WRAPS_ALLOCATOR 0
#endif
#endif
#ifndef BENCH_WRAPS_ALLOCATOR
#define BENCH_WRAPS_ALLOCATOR 1
#endif

namespace {

// Per thread, so that counting costs one add and a helper thread's allocations never land in a
// benchmark's figure.
thread_local uint64_t t_allocations = 0;

}  // namespace

#if BENCH_WRAPS_ALLOCATOR

// The C library's own entry points: the definitions below take the place of malloc and its kin
// in the whole program, count, and hand over to them, so freeing stays the library's.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

void* malloc(size_t size) noexcept {
    ++t_allocations;
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
    ++t_allocations;
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) noexcept {
    ++t_allocations;
    return __libc_realloc(block, size);
}

void* memalign(size_t alignment, size_t size) noexcept {
    ++t_allocations;
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    ++t_allocations;
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, size_t alignment, size_t size) noexcept {
    const bool powerOfTwo = alignment != 0 && (alignment & (alignment - 1)) == 0;
    if (!powerOfTwo || alignment % sizeof(void*) != 0) return EINVAL;
    ++t_allocations;
    void* allocated = __libc_memalign(alignment, size);
    if (!allocated) return ENOMEM;
    *block = allocated;
    return 0;
}
}

#endif

bool AllocationCounter::available() {
    return BENCH_WRAPS_ALLOCATOR != 0;
}

uint64_t AllocationCounter::count() {
    return t_allocations;
}
