#pragma once
// How many processors this process may run on.

namespace platform {

// The processors the system lets this process use (its affinity: `taskset`,
// a batch system's allocation), at least 1.
unsigned UsableProcessorCount();

}  // namespace platform
