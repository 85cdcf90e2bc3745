/*
 * Counts the processors this process may run on, from its affinity mask or else the system's
 * total, and returns at least 1.
 */
#include <windows.h>

#include <bit>

#include "platform/Processors.h"

namespace platform {

unsigned UsableProcessorCount() {
    DWORD_PTR process = 0, system = 0;
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) && process != 0)
        return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    return info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1;
}

}  // namespace platform
