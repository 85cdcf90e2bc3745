#pragma once
// One gait report of several trials of a session. Each row's sides average
// the strides that count in all the trials (n and the strides left out are
// the trials' together), the stride table pools all their strides, and each
// trial keeps its own table for a page of its own.
#include <string>
#include <vector>

#include "plot/PlotModel.h"

namespace plot {

struct SessionReport {
    ReportModel Report;
    // Why there is no report: the trials name different subjects.
    std::string Refusal;
    // A trial's row in another unit than the first trial's: left out of that row.
    std::vector<std::string> Notes;
};

// From each trial's own report (BuildReport), in the order named.
SessionReport BuildSessionReport(const std::vector<ReportModel>& trials);

}  // namespace plot
