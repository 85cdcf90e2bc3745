// The registry of guarded mappings is read by the SIGBUS handler, which may
// run at any instruction of any thread: it holds atomics only, in blocks that
// are never freed, and entries are claimed and released without a lock.
#include "platform/MappingGuard.h"

#include <signal.h>
#include <sys/mman.h>

#include <cerrno>
#include <mutex>

namespace platform {

struct GuardedRange {
    std::atomic<bool> taken{false};
    // Odd while the range is being written: the handler then skips the entry,
    // which cannot be the faulting thread's own.
    std::atomic<uint32_t> version{0};
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};
    std::atomic<std::atomic<bool>*> faulted{nullptr};

    void Publish(uintptr_t first, uintptr_t last, std::atomic<bool>* flag) {
        version.fetch_add(1);
        begin.store(first);
        end.store(last);
        faulted.store(flag);
        version.fetch_add(1);
    }
};

namespace {

static_assert(std::atomic<uintptr_t>::is_always_lock_free && std::atomic<uint32_t>::is_always_lock_free &&
              std::atomic<std::atomic<bool>*>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

struct Block {
    GuardedRange entries[64];
    std::atomic<Block*> next{nullptr};
};

Block gFirstBlock;
struct sigaction gPrevious {};
std::once_flag gInstalled;

GuardedRange* Claim() {
    for (Block* block = &gFirstBlock;;) {
        for (GuardedRange& entry : block->entries) {
            bool taken = false;
            if (entry.taken.compare_exchange_strong(taken, true)) return &entry;
        }
        Block* next = block->next.load();
        if (!next) {
            auto* fresh = new Block;
            if (block->next.compare_exchange_strong(next, fresh))
                next = fresh;
            else
                delete fresh;  // another thread added one; next is that one
        }
        block = next;
    }
}

// Zero pages in place of the range: no page of it can vanish any more.
bool LayZeros(uintptr_t begin, uintptr_t end) {
    void* at = reinterpret_cast<void*>(begin);
    return ::mmap(at, end - begin, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == at;
}

// The fault is none of ours: what would have happened without us.
void PassOn(int signal, siginfo_t* info, void* context) {
    if ((gPrevious.sa_flags & SA_SIGINFO) && gPrevious.sa_sigaction) {
        gPrevious.sa_sigaction(signal, info, context);
        return;
    }
    if (gPrevious.sa_handler != SIG_DFL && gPrevious.sa_handler != SIG_IGN) {
        gPrevious.sa_handler(signal);
        return;
    }
    // The default action, which ends the process (a fault cannot be ignored).
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

// Lays zeros over the guarded range that holds the address and marks its
// guard; false when no range holds it (or the system refused).
bool ZeroRangeHolding(uintptr_t at) {
    for (Block* block = &gFirstBlock; block; block = block->next.load()) {
        for (GuardedRange& entry : block->entries) {
            const uint32_t version = entry.version.load();
            const uintptr_t begin = entry.begin.load();
            const uintptr_t end = entry.end.load();
            std::atomic<bool>* faulted = entry.faulted.load();
            if (version % 2 != 0 || entry.version.load() != version || at < begin || at >= end) continue;
            if (!LayZeros(begin, end)) return false;
            faulted->store(true);
            return true;
        }
    }
    return false;
}

void OnBusError(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    // A positive code: the system raised it for an access. One sent by a
    // program tells no address.
    const bool ours = info->si_code > 0 && ZeroRangeHolding(reinterpret_cast<uintptr_t>(info->si_addr));
    errno = savedErrno;
    if (!ours) PassOn(signal, info, context);
}

void InstallHandler() {
    ::sigaction(SIGBUS, nullptr, &gPrevious);
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    sigemptyset(&action.sa_mask);
    // On the alternate stack where the thread has one, as a sanitizer's handler runs.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    ::sigaction(SIGBUS, &action, nullptr);
}

}  // namespace

void MappingGuard::Install() { std::call_once(gInstalled, InstallHandler); }

MappingGuard::MappingGuard(const void* begin, std::size_t length)
    : begin_(reinterpret_cast<uintptr_t>(begin)), end_(begin_ + length), entry_(Claim()) {
    entry_->Publish(begin_, end_, &faulted_);
}

MappingGuard::~MappingGuard() {
    entry_->Publish(0, 0, nullptr);
    entry_->taken.store(false);
}

void MappingGuard::ZeroFill() {
    if (!faulted_.exchange(true)) LayZeros(begin_, end_);
}

}  // namespace platform
