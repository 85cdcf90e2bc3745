#pragma once
// The event and stride report: the counts, the three event lists in time
// order and the valid strides with their five event times, as the open left
// them. Side and event names come from c3d::SideName and c3d::EventTypeName,
// shared with the CSV tables and the GCD files.
#include <cstdint>
#include <string>
#include <string_view>

#include "c3d/modKelvane.h"
#include "text/ReportSink.h"

namespace app {

// The text unchanged when it is longer than width without its trailing
// blanks; else padded with blanks, or cut, to exactly width characters.
std::string PadRight(std::string_view text, std::size_t width);

void WriteStrikeOffEvents(const c3d::modKelvane& trial, text::ReportSink& out);

}  // namespace app
