#pragma once
// The bytes the program holds on its heap now, as its allocator counts
// them: for seeing that something done many times leaves nothing behind.
#include <cstddef>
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
