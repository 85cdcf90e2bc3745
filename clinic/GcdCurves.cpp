/*
 * Reads GCD text line by line and collects the curves whose keys are in the table. A key line
 * opens a section and adds an empty curve to the result, the number lines after it fill that
 * curve, and a curve that stays short is taken off again.
 */
#include "clinic/GcdCurves.h"

#include <charconv>
#include <map>

#include "gait/clsGcdCalcs.h"

namespace clinic {
namespace {

struct KeyTarget {
    c3d::SideCode Side;
    std::string Label;
    int Component;
    float Factor;
};

// "!LeftKneeFlexExt" and the rest of the table, for both sides.
std::map<std::string, KeyTarget, std::less<>> CurveKeys() {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, KeyTarget, std::less<>> keys;
    for (const c3d::SideCode side : {c3d::SideCode::Left, c3d::SideCode::Right}) {
        const std::string name = c3d::SideName(side);
        // The label takes the side name's first letter, so a Left key leads to a label starting
        // with L; the column gives the component, 1 to 3.
        for (const gait::GcdCurveRow& row : gait::GcdCurveTable())
            for (int column = 0; column < 3; ++column)
                if (!row.Keys[static_cast<std::size_t>(column)].empty())
                    keys.emplace("!" + name + std::string(row.Keys[static_cast<std::size_t>(column)]),
                                 KeyTarget{side, name.substr(0, 1) + std::string(row.Label), column + 1, row.Factor});
    }
    return keys;
}

std::string_view NextLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a line break; the text is then used up, which ends the caller's loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    return line;
}

bool ParseValue(std::string_view line, float& value) {
    const auto result = std::from_chars(line.data(), line.data() + line.size(), value);
    // The whole line must be a number: trailing text or a leading space makes it fail.
    return !line.empty() && result.ec == std::errc() && result.ptr == line.data() + line.size();
}

}  // namespace

std::vector<GcdStrideCurve> GcdFileCurves(std::string_view gcdText) {
    // Built once and kept, so pointers to its entries stay valid.
    static const auto keys = CurveKeys();
    std::vector<GcdStrideCurve> curves;
    // Set only while a section is open, in which case its curve is the last in the result.
    const KeyTarget* target = nullptr;
    std::size_t filled = 0;
    // A section cut short never reaches 51 values.
    auto dropUnfinished = [&] {
        if (target && filled < gait::kCurveSamples) curves.pop_back();
    };
    while (!gcdText.empty()) {
        const std::string_view line = NextLine(gcdText);
        if (!line.empty() && (line.front() == '!' || line.front() == '$' || line.front() == '#')) {
            // Must run before target and filled change, since it judges the section just ended.
            dropUnfinished();
            const auto key = keys.find(line);
            target = key == keys.end() ? nullptr : &key->second;
            filled = 0;
            if (target) curves.push_back({target->Side, target->Label, target->Component, {}});
            continue;
        }
        float value = 0;
        if (!target) continue;
        // A blank or other non-number line also ends the section, and later numbers are skipped
        // until the next known key.
        if (!ParseValue(line, value)) {
            dropUnfinished();
            target = nullptr;
            continue;
        }
        curves.back().Curve[filled++] = static_cast<float>(static_cast<double>(value) / target->Factor);
        // Closing the full section keeps its curve and stops further numbers from writing past the
        // array.
        if (filled == gait::kCurveSamples) target = nullptr;
    }
    dropUnfinished();
    return curves;
}

}  // namespace clinic
