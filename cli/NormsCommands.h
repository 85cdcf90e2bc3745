#pragma once
// The lab's normal data and the Gait Profile Score: norms builds the table
// from control trials, gps scores trials against it, and csv gps is the
// score's tidy table.
#include "cli/CliCommon.h"

namespace cli {

// csv gps: the arguments after the table's name.
int CsvGps(Args args, Io& io);
extern const std::string_view kCsvGpsHelp;

}  // namespace cli
