#pragma once
// Keeps a read-only file mapping from ending the process. Another program may
// shorten the file at any moment, and touching a mapped page the file no
// longer holds raises SIGBUS. While a guard lives, such a fault inside its
// mapping lays zero pages over the whole mapping and marks the guard: the load
// runs again and reads zero, as does every later one. A fault anywhere else
// goes to the handler that was there before, or ends the process as it would
// have without us. The handler is there from Install on (InstallMappingGuard
// calls it); before that a guard registers its range and no fault is caught.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace platform {

// A guard's entry in the registry the handler searches.
struct GuardedRange;

class MappingGuard {
  public:
    // Installs the SIGBUS handler; a second call does nothing.
    static void Install();

    MappingGuard(const void* begin, std::size_t length);
    ~MappingGuard();
    MappingGuard(const MappingGuard&) = delete;
    MappingGuard& operator=(const MappingGuard&) = delete;

    // A page of the mapping vanished, or ZeroFill was called.
    bool Faulted() const { return faulted_.load(); }
    // Does what a fault does, for a file found changed some other way.
    void ZeroFill();

  private:
    const uintptr_t begin_;
    const uintptr_t end_;
    std::atomic<bool> faulted_{false};
    GuardedRange* entry_;
};

}  // namespace platform
