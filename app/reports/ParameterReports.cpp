/*
 * Lists parameter groups, their parameters and the point labels. Outlines and section walks supply
 * names and file positions; a parameter's values are read from its position just before they are
 * printed. The group and parameter listings all end in PrintParamRecord, which chooses by kind and
 * data type and leaves the index order to PrintValues. A lookup returns either a refusal or
 * records, and the matching writers test the refusal first.
 */
#include "app/reports/ParameterReports.h"

#include <array>
#include <utility>
#include <vector>

#include "app/reports/ParamOutline.h"
#include "text/NumberText.h"
#include "text/Strings.h"
#include "text/WholeText.h"

namespace app {

namespace {

// With the four blanks in front, the values start in column 35.
constexpr std::size_t kIndexLabelWidth = 30;

void PrintParameters(const c3d::modKelvane& trial, const OutlineGroup& group, text::ReportSink& out) {
    for (const OutlineParameter& parameter : group.Parameters)
        PrintParamRecord(trial.ReadParamRecord(parameter.Position), out);
}

// One line per value, the last index changing fastest. The values are stored
// with the first index fastest; a record whose values the file could not hold
// has none and lists nothing here.
template <typename Values, typename Format>
void PrintValues(const c3d::ParamRecord& r, std::string_view tag, int dimensions, const Values& values, Format format,
                 text::ReportSink& out) {
    // flat is the place in stored order. For sizes 2 by 3 it runs 0, 2, 4, 1, 3, 5, while the
    // printed indices count up with the last one fastest.
    r.ForEachInListingOrder(dimensions, values.size(), [&](const std::array<int, 7>& index, std::size_t flat) {
        std::string label(tag);
        for (int d = 0; d < dimensions; ++d) {
            if (d > 0) label += ',';
            label += std::to_string(index[d]);
        }
        // The blanks are added before the resize because resize would fill a short label with null
        // characters. With them the label is already long enough and is only cut.
        label += ")                        ";
        label.resize(kIndexLabelWidth);
        out.WriteLine("    " + label + format(values[flat]));
    });
}

}  // namespace

void PrintParamRecord(const c3d::ParamRecord& record, text::ReportSink& out) {
    if (record.Kind == c3d::kKindGroup) {
        out.WriteLine(record.Name);
        return;
    }
    out.WriteLine("  " + record.Name);
    // std::to_string promotes a byte to int, so byte values print as numbers too.
    const auto whole = [](auto value) { return std::to_string(value); };
    switch (record.DataType) {
        case c3d::kTypeChar:
            // Six indices instead of seven: in a C3D character parameter the first dimension is
            // the length of the strings.
            PrintValues(
                record, "txt(", 6, record.CharValues, [](std::string_view v) { return "'" + std::string(v) + "'"; },
                out);
            break;
        case c3d::kTypeByte: PrintValues(record, "byt(", 7, record.ByteValues, whole, out); break;
        case c3d::kTypeInt: PrintValues(record, "int(", 7, record.IntValues, whole, out); break;
        case c3d::kTypeReal: {
            const char separator = out.DecimalSeparator();
            PrintValues(
                record, "sng(", 7, record.RealValues, [separator](float v) { return text::SingleText(v, separator); },
                out);
            break;
        }
        // A type not listed above leaves just the name line.
        default: break;
    }
}

void WriteAllGroups(const c3d::modKelvane& trial, text::ReportSink& out) {
    for (const OutlineGroup& group : BuildParamOutline(trial, false)) PrintParamRecord(group.Record, out);
    for (int i = 0; i < 3; ++i) out.WriteLine("");
}

void WriteAllGroupsAndAllParams(const c3d::modKelvane& trial, text::ReportSink& out) {
    for (const OutlineGroup& group : BuildParamOutline(trial, false)) {
        PrintParamRecord(group.Record, out);
        PrintParameters(trial, group, out);
    }
    out.WriteLine("");
}

void WritePointLabels(const c3d::modKelvane& trial, text::ReportSink& out) {
    // The labels may run out before the header's count: with a count of 40 and 38 labels, 38 lines
    // are written.
    const auto& labels = trial.PointLabels();
    for (int i = 1; i <= trial.Header().PointLabelCount && labels.Has(i); ++i)
        out.WriteLine(text::WholeText(i, 3) + "  " + labels(static_cast<std::size_t>(i)));
}

// Starts out refused and is overwritten at the first group whose upper-cased name equals the key;
// returning false then ends the walk.
GroupLookup LookUpGroup(const c3d::modKelvane& trial, std::string_view groupText) {
    const std::string key = text::NameKey(groupText);
    GroupLookup lookup{"group not found", {}};
    trial.WalkParamSection(false, [&](const c3d::ParamRecord& record, int32_t position) {
        if (record.Kind != c3d::kKindGroup || text::Upper(record.Name) != key) return true;
        // The walk delivers names without values, so the record is read again from its position.
        lookup = {"", {trial.ReadParamRecord(position), {}}};
        return false;
    });
    return lookup;
}

GroupLookup LookUpGroupAndParam(const c3d::modKelvane& trial, std::string_view groupText, std::string_view paramText) {
    c3d::GroupAndParam found = trial.FindParameter(groupText, paramText);
    // Group number 0 marks a group that was not found. A missing parameter alone is no refusal:
    // the group is handed on and the writer reports the lack.
    if (found.Group.GroupNumber == 0) return {"neither group nor param found", {}};
    return {"", std::move(found)};
}

void WriteMatchingGroupAndAllParams(const c3d::modKelvane& trial, const GroupLookup& lookup, text::ReportSink& out) {
    if (!lookup.Refusal.empty()) return;
    const c3d::ParamRecord& group = lookup.Records.Group;
    PrintParamRecord(group, out);
    // The lookup holds only the group's record, so its parameters come from a fresh outline. They
    // are matched by group number, which the outline lists once, hence the break.
    for (const OutlineGroup& listed : BuildParamOutline(trial, false)) {
        if (listed.Record.GroupNumber != group.GroupNumber) continue;
        PrintParameters(trial, listed, out);
        break;
    }
}

void WriteMatchingGroupAndMatchingParam(const GroupLookup& lookup, text::ReportSink& out) {
    if (!lookup.Refusal.empty()) return;
    PrintParamRecord(lookup.Records.Group, out);
    if (lookup.Records.Param.GroupNumber != 0) {
        PrintParamRecord(lookup.Records.Param, out);
    } else {
        out.WriteLine("");
        out.WriteLine("param not found");
    }
}

}  // namespace app
