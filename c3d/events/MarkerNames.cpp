// The marker names of the common lower-body models (Plug-in Gait, Helen
// Hayes, CAST and its relatives), first match wins, the side letter in front
// and any letter case:
//   heel    HEE, HEEL, CAL, then ANK (the ankle stands in for a missing heel)
//   toe     TOE, TOE2, MT2, FM2
//   pelvis  SACR, SACRUM; else the mean of those of LPSI, RPSI, LASI, RASI the
//           trial has (at least one left and one right); else none, and the
//           mean of the four foot markers stands in.
#include <string>

#include "c3d/events/FoundEvents.h"
#include "c3d/modKelvane.h"

namespace c3d {

namespace {

constexpr const char* kHeelNames[] = {"HEE", "HEEL", "CAL", "ANK"};
constexpr const char* kToeNames[] = {"TOE", "TOE2", "MT2", "FM2"};
constexpr const char* kSacrumNames[] = {"SACR", "SACRUM"};
constexpr const char* kPelvisPairs[][2] = {{"LPSI", "RPSI"}, {"LASI", "RASI"}};

template <std::size_t N>
int FirstOf(const modKelvane& trial, const char* side, const char* const (&names)[N]) {
    for (const char* name : names)
        if (const int at = trial.FindPointLabel(std::string(side) + name)) return at;
    return 0;
}

std::vector<int> CommonPelvis(const modKelvane& trial) {
    for (const char* name : kSacrumNames)
        if (const int at = trial.FindPointLabel(name)) return {at};
    std::vector<int> found;
    bool left = false, right = false;
    for (const auto& pair : kPelvisPairs) {
        for (int side = 0; side < 2; ++side) {
            if (const int at = trial.FindPointLabel(pair[side])) {
                found.push_back(at);
                (side == 0 ? left : right) = true;
            }
        }
    }
    return left && right ? found : std::vector<int>{};
}

}  // namespace

std::optional<FootMarkers> ChooseFootMarkers(const modKelvane& trial, const std::vector<std::string>& named) {
    FootMarkers m;
    if (!named.empty()) {
        if (named.size() < 4) return std::nullopt;
        int* feet[] = {&m.Heel[0], &m.Heel[1], &m.Toe[0], &m.Toe[1]};
        for (std::size_t i = 0; i < named.size(); ++i) {
            const int at = trial.FindPointLabel(named[i]);
            if (at == 0) return std::nullopt;
            if (i < 4)
                *feet[i] = at;
            else
                m.Pelvis.push_back(at);
        }
        return m;
    }
    for (int side = 0; side < 2; ++side) {
        const char* letter = side == 0 ? "L" : "R";
        m.Heel[side] = FirstOf(trial, letter, kHeelNames);
        m.Toe[side] = FirstOf(trial, letter, kToeNames);
        if (m.Heel[side] == 0 || m.Toe[side] == 0) return std::nullopt;
    }
    m.Pelvis = CommonPelvis(trial);
    return m;
}

}  // namespace c3d
