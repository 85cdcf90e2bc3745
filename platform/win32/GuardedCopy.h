#pragma once
// The one way bytes leave a file view's mapping on Windows (platform-internal).
// A mapped page whose storage is gone (a file cut short by another program,
// a network share that failed) raises an exception at the load that touches
// it. GCC has no __try, so the copy is a routine of a few known instructions:
// a vectored exception handler that finds a read fault inside it resumes at
// its end, which returns false. Nothing else is ever caught.
#include <cstddef>

// The routine itself (GuardedCopy.cpp).
extern "C" bool kelvane_GuardedCopy(void* destination, const void* source, std::size_t n);

namespace platform::win32 {

// Adds the handler (first in line); a second call does nothing.
void InstallGuardedCopyHandler();

// Copies n bytes; false when a page of the source could not be read, the
// destination then holding part of them.
inline bool GuardedCopy(void* destination, const void* source, std::size_t n) {
    return kelvane_GuardedCopy(destination, source, n);
}

}  // namespace platform::win32
