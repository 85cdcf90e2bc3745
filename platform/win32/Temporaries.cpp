// On Windows the console's Ctrl+C, Ctrl+Break and closing come as a call on a
// thread of the system's own while every other thread runs on, so the handler
// can simply wait: for the calls under way that make a temporary file exist,
// then it removes every registered file and ends the process with the status
// of an interrupted program (STATUS_CONTROL_C_EXIT). It ends it outright, as a
// signal's default action does on POSIX: a thread stopped inside the C
// library could hold the lock that an orderly exit would wait for. The other
// threads are suspended first: Wine, which ends them one by one, otherwise
// hangs now and then on a lock of one it has already ended. A file
// that a writer still holds open goes when its handle closes, which the end
// of the process does (writers open theirs sharing deletion). A program
// started with Ctrl+C ignored gets no such call.
#include <windows.h>

#include <tlhelp32.h>

#include <condition_variable>
#include <mutex>

#include "platform/Temporaries.h"
#include "platform/win32/Utf16.h"

namespace platform {

namespace {

constexpr int kPlaces = 256;

struct Registry {
    std::mutex lock;
    std::condition_variable made;
    std::wstring names[kPlaces];
    bool taken[kPlaces] = {};
    int making = 0;  // calls under way that make a registered file exist
    bool ending = false;
};

Registry& Registered() {
    static Registry* registry = new Registry;  // never destroyed: the handler may run during the exit
    return *registry;
}

void SuspendOtherThreads() {
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != ::GetCurrentProcessId() || entry.th32ThreadID == ::GetCurrentThreadId())
            continue;
        if (HANDLE thread = ::OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID)) {
            ::SuspendThread(thread);
            ::CloseHandle(thread);
        }
    }
    ::CloseHandle(snapshot);
}

BOOL WINAPI RemoveAndEnd(DWORD) {
    Registry& r = Registered();
    std::unique_lock hold(r.lock);
    r.ending = true;
    r.made.wait(hold, [&r] { return r.making == 0; });
    for (int i = 0; i < kPlaces; ++i)
        if (r.taken[i]) ::DeleteFileW(r.names[i].c_str());
    SuspendOtherThreads();
    ::TerminateProcess(::GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
    return TRUE;
}

}  // namespace

void RemoveTemporariesOnInterrupt() { ::SetConsoleCtrlHandler(RemoveAndEnd, TRUE); }

TemporaryName::TemporaryName(const std::string& path) {
    Registry& r = Registered();
    std::lock_guard hold(r.lock);
    for (int i = 0; i < kPlaces; ++i) {
        if (r.taken[i]) continue;
        r.names[i] = win32::Wide(path);
        r.taken[i] = true;
        slot_ = i;
        return;
    }
}

TemporaryName::~TemporaryName() {
    if (slot_ < 0) return;
    Registry& r = Registered();
    std::lock_guard hold(r.lock);
    r.taken[slot_] = false;
}

int TemporaryName::Make(const std::function<int()>& call) {
    if (slot_ < 0) return call();
    Registry& r = Registered();
    {
        std::unique_lock hold(r.lock);
        if (r.ending) {
            // The handler is removing the files and ends the process: the call is never made.
            hold.unlock();
            ::Sleep(INFINITE);
        }
        ++r.making;
    }
    const int result = call();
    const DWORD error = ::GetLastError();
    {
        std::lock_guard hold(r.lock);
        --r.making;
    }
    r.made.notify_all();
    ::SetLastError(error);
    return result;
}

}  // namespace platform
