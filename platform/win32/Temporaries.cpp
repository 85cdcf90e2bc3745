// On Windows an interrupted write can still leave its temporary file
// (TARGET.tmp-PID-N) beside the target: the console's Ctrl+C is not caught
// yet, and no run looks for leftovers.
#include "platform/Temporaries.h"

namespace platform {

void RemoveTemporariesOnInterrupt() {}

}  // namespace platform
