// A build without Qt has no picture commands.
#include "cli/CliCommon.h"

namespace cli {

std::span<const Command> PlotCommands() { return {}; }

}  // namespace cli
