#pragma once
// --events METHOD and --markers LIST, the choice of the rule that gives each
// trial its gait events, for every command that uses strides.
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliCommon.h"

namespace cli {

// True for the commands that read strides or events.
bool UsesEvents(std::string_view command);

// Takes the options out of the command's arguments into io; false at a usage
// error (an unknown method, a marker list of fewer than four names). A bare
// --events, not followed by a method, stays: the data reports' tag flag.
bool TakeEventOptions(std::string_view command, std::vector<std::string>& args, Io& io);

// events FILE --csv: the events table of one trial, for a lab to review.
bool IsEventsTableRequest(std::string_view command, Args args);
int RunEventsTable(Args args, Io& io);

// The options' help lines.
extern const std::string_view kEventOptionsHelp;

}  // namespace cli
