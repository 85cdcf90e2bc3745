#pragma once
// The lab's normal data and the Gait Profile Score: norms builds the table
// from control trials, gps scores trials against it, and csv gps is the
// score's tidy table.
#include <optional>

#include "cli/CliCommon.h"
#include "clinic/NormalData.h"

namespace cli {

// The normal-data table of the file, or nothing with the reason on stderr.
std::optional<clinic::NormalData> ReadNormsFile(const std::string& path, Io& io);

// csv gps: the arguments after the table's name.
int CsvGps(Args args, Io& io);
extern const std::string_view kCsvGpsHelp;

}  // namespace cli
