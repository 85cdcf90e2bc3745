#include "platform/Temporaries.h"

#include <dirent.h>
#include <limits.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

namespace platform {

namespace {

constexpr std::string_view kPrefix = ".kelvane-";
constexpr std::string_view kEnding = ".tmp";

// Fixed places, so that the handler reads no memory that a writer may free:
// a place is Free, being Filled with a name, Live (the file may exist), or
// Making the file exist (a thread is in the call that creates or links it).
enum Place : int { Free, Filling, Live, Making };
constexpr int kPlaces = 256;
std::atomic<int> placeState[kPlaces];
std::atomic<pid_t> placeThread[kPlaces];
char placeName[kPlaces][PATH_MAX];
std::atomic<bool> ending{false};

pid_t ThisThread() { return static_cast<pid_t>(::syscall(SYS_gettid)); }

// Every other thread may still be making a name: the handler waits for each
// call under way (one it interrupted itself is never finished), and a call
// that comes after it begins is never made.
extern "C" void RemoveAndEnd(int signal) {
    const pid_t self = ThisThread();
    if (ending.exchange(true)) {
        // Another thread's handler is at work: it must not wait for the call
        // this thread was in, which is never finished.
        for (int i = 0; i < kPlaces; ++i)
            if (placeThread[i].load() == self && placeState[i].load() == Making) placeState[i].store(Live);
        for (;;) ::pause();
    }
    for (int i = 0; i < kPlaces; ++i) {
        int state;
        while ((state = placeState[i].load()) == Making && placeThread[i].load() != self) {}
        if (state == Live || state == Making) ::unlink(placeName[i]);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// The name of this machine: a folder on a share holds temporaries of other
// machines' processes, whose ids mean nothing here.
std::string HostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "host";
    for (char* c = name; *c; ++c)
        if (*c == '/') *c = '_';
    return name;
}

template <typename Number>
bool ParseWhole(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The process id of a temporary name made on this machine, or 0.
pid_t OwnerOf(std::string_view name, std::string_view host) {
    if (name.size() <= kPrefix.size() + kEnding.size() || !name.starts_with(kPrefix) || !name.ends_with(kEnding))
        return 0;
    name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kEnding.size());
    const std::size_t attemptDash = name.rfind('-');
    if (attemptDash == std::string_view::npos || attemptDash == 0) return 0;
    const std::size_t pidDash = name.rfind('-', attemptDash - 1);
    if (pidDash == std::string_view::npos || name.substr(0, pidDash) != host) return 0;
    pid_t pid = 0;
    int attempt = 0;
    const bool whole = ParseWhole(name.substr(pidDash + 1, attemptDash - pidDash - 1), pid) &&
                       ParseWhole(name.substr(attemptDash + 1), attempt);
    return whole && pid > 0 ? pid : 0;
}

}  // namespace

void RemoveTemporariesOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    sigemptyset(&action.sa_mask);
    // Both signals wait while one is being handled: each temporary is removed once.
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction previous {};
        // A signal ignored by the parent (a job started with nohup) stays ignored.
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
}

TemporaryName::TemporaryName(const std::string& path) {
    if (path.size() >= PATH_MAX) return;
    for (int i = 0; i < kPlaces; ++i) {
        int expected = Free;
        if (!placeState[i].compare_exchange_strong(expected, Filling)) continue;
        std::memcpy(placeName[i], path.c_str(), path.size() + 1);
        placeState[i].store(Live);
        slot_ = i;
        return;
    }
}

int TemporaryName::Make(const std::function<int()>& call) {
    if (slot_ < 0) return call();
    placeThread[slot_].store(ThisThread());
    placeState[slot_].store(Making);
    if (ending.load()) {
        // The handler is removing the names and ends the process: the call is never made.
        placeState[slot_].store(Live);
        for (;;) ::pause();
    }
    const int result = call();
    const int error = errno;
    placeState[slot_].store(Live);
    errno = error;
    return result;
}

TemporaryName::~TemporaryName() {
    if (slot_ >= 0) placeState[slot_].store(Free);
}

const std::string& TemporaryHost() {
    static const std::string host = HostName();
    return host;
}

void RemoveStaleTemporaries(const std::string& folder) {
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return;
    const std::string& host = TemporaryHost();
    while (const dirent* entry = ::readdir(listing)) {
        const pid_t owner = OwnerOf(entry->d_name, host);
        if (owner == 0 || owner == ::getpid()) continue;
        if (::kill(owner, 0) != 0 && errno == ESRCH) ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

}  // namespace platform
