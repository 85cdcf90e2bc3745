#pragma once
// Every text report of one trial, as the window's buttons and the command
// line's commands both offer it: its name, what it takes besides the trial,
// why it refuses to run, how it is written, and what it lacked although it
// ran. Each front end reads the inputs its own way (the name boxes, the
// arguments) and tells a refusal its own way (the pane; stderr and status 3).
#include <span>
#include <string>
#include <string_view>

#include "c3d/modKelvane.h"
#include "text/ReportSink.h"

namespace app {

// What a report takes besides the trial, in the order the command line takes them.
enum class ReportInput { Group, Param, PointLabel, AnalogLabel };

struct ReportInputs {
    std::string group;
    std::string param;
    std::string label;  // the point or analog label
    bool tagEvents = false;
};

struct ReportEntry {
    std::string_view name;     // the command line's command
    std::string_view summary;  // one line: what the report shows
    std::span<const ReportInput> inputs;
    bool tagsEvents;    // can tag its rows with the valid strides' events
    bool readsStrides;  // works from the valid strides, over many trials at once on the command line
    // Why the report cannot run; "" when it can.
    std::string (*refusal)(const c3d::modKelvane& trial, const ReportInputs& inputs);
    void (*write)(const c3d::modKelvane& trial, const ReportInputs& inputs, text::ReportSink& out);
    // What the report lacked although it ran (a parameter not found, no valid
    // strides): a failed lookup for the command line; "" when nothing.
    std::string (*shortfall)(const c3d::modKelvane& trial, const ReportInputs& inputs);
};

// In the order the command line lists them.
inline constexpr std::size_t kReportCount = 12;
std::span<const ReportEntry> ReportCatalogue();
// The report of that name; every name the front ends use is in the catalogue.
const ReportEntry& CatalogueReport(std::string_view name);

}  // namespace app
