#pragma once
// The bytes the program holds on its heap now, as its allocator counts
// them: for seeing that something done many times leaves nothing behind.
#include <cstddef>
#include <functional>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count; malloc's is empty under it. Declared here, as
// the compiler's headers do not all carry it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

inline std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// What doing something a number of times leaves on the heap, counted once a
// few times have filled what lives for the whole program.
inline std::ptrdiff_t HeapGrowth(int times, const std::function<void()>& action) {
    constexpr int kWarmUps = 5;
    for (int warmUp = 0; warmUp < kWarmUps; ++warmUp)
        action();
    const auto before = static_cast<std::ptrdiff_t>(HeapInUse());
    for (int time = 0; time < times; ++time)
        action();
    return static_cast<std::ptrdiff_t>(HeapInUse()) - before;
}
