/*
 * Collects events as stored, from the EVENT group's columns or the header's slots, into one record
 * type that the writers' conventions can read. Missing pieces do not end the reading: a text
 * becomes blank, a flag false, and a time that cannot be read is marked by Timed. Interpreting
 * side and kind is left to the caller.
 */
#include "c3d/events/EventRecords.h"

#include <algorithm>
#include <optional>

#include "c3d/modKelvane.h"
#include "text/Strings.h"

namespace c3d {

namespace {

// Minutes and seconds of column i: row 1 and row 2 of a 2 x n TIMES, or the
// i-th pair of a one-dimensional TIMES of 2n reals.
std::optional<float> RecordSeconds(const ParamRecord& times, int i) {
    if (times.DataType != kTypeReal) return std::nullopt;
    const std::vector<float>& v = times.RealValues;
    long minutesAt = -1;
    long secondsAt = -1;
    if (times.DimensionCount == 1) {
        // Zero-based positions of the pair: column 3 has its minutes at 4 and its seconds at 5, so
        // TIMES needs six values.
        minutesAt = 2L * (i - 1);
        secondsAt = minutesAt + 1;
    } else if (times.Dimension(1) >= 2) {
        minutesAt = times.FlatIndex({1, i});
        secondsAt = times.FlatIndex({2, i});
    }
    // Both stay -1 when TIMES has several dimensions but fewer than two rows, which ends here as
    // no time.
    if (minutesAt < 0 || secondsAt < 0 || static_cast<std::size_t>(secondsAt) >= v.size()) return std::nullopt;
    // One minute and 2.5 seconds give 62.5; the sum is made in double and rounded once to float.
    const double seconds = 60.0 * static_cast<double>(v[static_cast<std::size_t>(minutesAt)]) +
                           static_cast<double>(v[static_cast<std::size_t>(secondsAt)]);
    return static_cast<float>(seconds);
}

std::string TextAt(const GroupAndParam& found, int i) {
    if (!found.Found()) return "";
    const auto text = found.Param.CharAt(i);
    return text ? std::string(*text) : "";
}

bool FlagAt(const GroupAndParam& found, int i) {
    if (!found.Found()) return false;
    // An integer value decides by itself; the bytes are looked at only when there is none. Values
    // other than 1 count as unset.
    if (const int16_t* value = found.Param.IntAt(i)) return *value == 1;
    const auto& bytes = found.Param.ByteValues;
    return found.Param.DataType == kTypeByte && i >= 1 && static_cast<std::size_t>(i) <= bytes.size() &&
           bytes[static_cast<std::size_t>(i - 1)] == 1;
}

}  // namespace

std::vector<EventRecord> ReadEventGroupRecords(const modKelvane& trial) {
    const GroupAndParam used = trial.FindParameter("EVENT", "USED");
    const int16_t* count = used.Found() ? used.Param.IntAt(1) : nullptr;
    const GroupAndParam times = trial.FindParameter("EVENT", "TIMES");
    if (!count || *count <= 0 || !times.Found()) return {};
    const GroupAndParam contexts = trial.FindParameter("EVENT", "CONTEXTS");
    const GroupAndParam labels = trial.FindParameter("EVENT", "LABELS");
    const GroupAndParam generic = trial.FindParameter("EVENT", "GENERIC_FLAGS");
    std::vector<EventRecord> records;
    for (int i = 1; i <= *count; ++i) {
        const std::optional<float> seconds = RecordSeconds(times.Param, i);
        // A column without a time is kept with 0 seconds, so the record count still equals USED
        // and the report can name it.
        records.push_back({"EVENT column " + std::to_string(i), TextAt(contexts, i), TextAt(labels, i),
                           seconds.value_or(0.0f), FlagAt(generic, i), seconds.has_value()});
    }
    return records;
}

std::vector<EventRecord> ReadHeaderEventRecords(const C3dHeader& header) {
    std::vector<EventRecord> records;
    // The smallest of the stated count, the times held and the slot limit wins, so a header
    // claiming 30 events cannot read past its slots.
    const int count = std::min<int>(header.TimedEventsCount, std::min(header.EventTimes.Count(), kHeaderEventSlots));
    // Reading stops at the first index without a label. Header slots give no context here, so a
    // side can come only from the label.
    for (int i = 1; i <= count && header.EventLabels.Has(i); ++i)
        records.push_back({"header event " + std::to_string(i), "", text::Trim(header.EventLabels(i)),
                           header.EventTimes(i), false, true});
    return records;
}

}  // namespace c3d
