#pragma once
// The parameter listings: all groups; every group with all its parameters;
// one group with all its parameters; one parameter of one group; the point
// labels; and PrintParamRecord, the lines of one record.
//
// The two listings that name a group run in two steps. The lookup comes first
// and touches no output: when its Refusal is not empty ("group not found",
// "neither group nor param found"), the caller shows that text in place of the
// report and leaves the output file alone. Otherwise the caller opens its
// output and hands the lookup to the writing step, which then reads nothing
// twice.
#include <string>
#include <string_view>

#include "c3d/modKelvane.h"
#include "text/ReportSink.h"

namespace app {

// A group record's name line; a parameter's name line (two blanks in front)
// and one line per value.
void PrintParamRecord(const c3d::ParamRecord& record, text::ReportSink& out);

void WriteAllGroups(const c3d::modKelvane& trial, text::ReportSink& out);
void WriteAllGroupsAndAllParams(const c3d::modKelvane& trial, text::ReportSink& out);
void WritePointLabels(const c3d::modKelvane& trial, text::ReportSink& out);

struct GroupLookup {
    std::string Refusal;         // "" when the group was found
    c3d::GroupAndParam Records;  // the group; the parameter when one was asked for and found
};

GroupLookup LookUpGroup(const c3d::modKelvane& trial, std::string_view groupText);
GroupLookup LookUpGroupAndParam(const c3d::modKelvane& trial, std::string_view groupText, std::string_view paramText);
// Both write nothing for a lookup that was refused.
void WriteMatchingGroupAndAllParams(const c3d::modKelvane& trial, const GroupLookup& lookup, text::ReportSink& out);
void WriteMatchingGroupAndMatchingParam(const GroupLookup& lookup, text::ReportSink& out);

}  // namespace app
