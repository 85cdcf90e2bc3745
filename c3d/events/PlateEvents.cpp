// Foot strike and foot off from the force plates: where the vertical force
// of a plate rises above the threshold and where it falls back below it.
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "c3d/events/FoundEvents.h"
#include "c3d/events/Strides.h"
#include "c3d/modKelvane.h"

namespace c3d {

namespace {

// A contact shorter than this is a knock, not a stance.
constexpr double kShortestContactSeconds = 0.1;

// The channels are analog channel numbers counted from 1. The bounds are a rectangle along the X
// and Y axes, compared directly with heel positions, so a plate standing at an angle is
// represented by its larger bounding box.
struct Plate {
    std::vector<int> verticalChannels;  // their sum is the vertical force
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// A missing parameter, one of another type and an index outside the stored values all give
// nullopt. The caller then chooses: ChannelNewtons falls back to a neutral value, ReadPlate gives
// up the plate.
std::optional<int> IntAt(const GroupAndParam& found, const std::vector<int>& index) {
    if (!found.Found() || found.Param.DataType != kTypeInt) return std::nullopt;
    const long at = found.Param.FlatIndex(index);
    if (at < 0 || static_cast<std::size_t>(at) >= found.Param.IntValues.size()) return std::nullopt;
    return found.Param.IntValues[static_cast<std::size_t>(at)];
}

std::optional<float> RealAt(const GroupAndParam& found, const std::vector<int>& index) {
    if (!found.Found() || found.Param.DataType != kTypeReal) return std::nullopt;
    const long at = found.Param.FlatIndex(index);
    if (at < 0 || static_cast<std::size_t>(at) >= found.Param.RealValues.size()) return std::nullopt;
    return found.Param.RealValues[static_cast<std::size_t>(at)];
}

// Plate p of FORCE_PLATFORM: types 1, 2 and 4 carry the vertical force in
// their third channel, type 3 in its channels 5 to 8; the corners bound it.
std::optional<Plate> ReadPlate(const modKelvane& trial, int p) {
    const std::optional<int> type = IntAt(trial.FindParameter("FORCE_PLATFORM", "TYPE"), {p});
    const GroupAndParam channels = trial.FindParameter("FORCE_PLATFORM", "CHANNEL");
    const GroupAndParam corners = trial.FindParameter("FORCE_PLATFORM", "CORNERS");
    if (!type) return std::nullopt;
    static constexpr int kThird[] = {3};
    static constexpr int kFifthToEighth[] = {5, 6, 7, 8};
    std::span<const int> rows;
    if (*type == 1 || *type == 2 || *type == 4) rows = kThird;
    if (*type == 3) rows = kFifthToEighth;
    Plate plate;
    for (int row : rows) {
        // One unusable channel drops the whole plate: a type 3 sum short of one of its four
        // channels would understate the force and move the threshold crossings.
        const std::optional<int> channel = IntAt(channels, {row, p});
        if (!channel || *channel < 1) return std::nullopt;
        plate.verticalChannels.push_back(*channel);
    }
    // A type outside 1 to 4 selects no rows and ends here, so a returned plate has at least one
    // channel.
    if (plate.verticalChannels.empty()) return std::nullopt;
    // Starting from the infinities lets the first corner set all four bounds, whatever its sign.
    // Corners (0, 0), (400, 0), (400, 600) and (0, 600) give X 0 to 400 and Y 0 to 600, in any
    // corner order.
    plate.minX = plate.minY = HUGE_VAL;
    plate.maxX = plate.maxY = -HUGE_VAL;
    for (int c = 1; c <= 4; ++c) {
        const std::optional<float> x = RealAt(corners, {1, c, p});
        const std::optional<float> y = RealAt(corners, {2, c, p});
        if (!x || !y) return std::nullopt;
        plate.minX = std::min(plate.minX, static_cast<double>(*x));
        plate.maxX = std::max(plate.maxX, static_cast<double>(*x));
        plate.minY = std::min(plate.minY, static_cast<double>(*y));
        plate.maxY = std::max(plate.maxY, static_cast<double>(*y));
    }
    return plate;
}

// Every sample of the channel in newtons: (stored - OFFSET) x SCALE x GEN_SCALE.
std::vector<double> ChannelNewtons(const modKelvane& trial, int channel) {
    // A scale that cannot be read counts as 1 and leaves the value unscaled. With offset 200,
    // scale 0.5 and general scale 2, a stored 1200 becomes (1200 - 200) x 0.5 x 2 = 1000.
    const float scale = RealAt(trial.FindParameter("ANALOG", "SCALE"), {channel}).value_or(1.0f);
    const float general = RealAt(trial.FindParameter("ANALOG", "GEN_SCALE"), {1}).value_or(1.0f);
    const int offset = IntAt(trial.FindParameter("ANALOG", "OFFSET"), {channel}).value_or(0);
    // The samples of all frames go into one flat list, so a position in it is a sample number from
    // the trial's start. EventsFromPlates relies on this to get both times and frames.
    std::vector<double> out;
    for (const AnalogSample& s : trial.GetAnalogSeries(channel))
        for (float v : s.Values)
            out.push_back((static_cast<double>(v) - offset) * static_cast<double>(scale) *
                          static_cast<double>(general));
    return out;
}

// The foot whose heel stands over the plate at the frame, the lower heel of
// two; none when no heel is over it.
std::optional<SideCode> FootOnPlate(const PointSeries (&heels)[2], const Plate& plate, std::size_t frame) {
    std::optional<SideCode> foot;
    double lowest = HUGE_VAL;
    for (int side = 0; side < 2; ++side) {
        const PointSeries& heel = heels[side];
        // The frame comes in counted from 0 while the series counts from 1. A heel with no sample
        // at that frame is passed over, and the other may still be chosen.
        if (!heel.Has(static_cast<long long>(frame) + 1)) continue;
        const PointSample& s = heel(frame + 1);
        // A gap is stored as the origin, which can lie inside a plate's bounds and would then pass
        // for a heel on the floor.
        const bool gap = s.X == 0 && s.Y == 0 && s.Z == 0;
        const auto x = static_cast<double>(s.X);
        const auto y = static_cast<double>(s.Y);
        const bool over = x >= plate.minX && x <= plate.maxX && y >= plate.minY && y <= plate.maxY;
        // The comparison is strict, so of two heels at the same height the left one, tried first,
        // is kept.
        if (!gap && over && static_cast<double>(s.Z) < lowest) {
            lowest = static_cast<double>(s.Z);
            foot = side == 0 ? SideCode::Left : SideCode::Right;
        }
    }
    return foot;
}

}  // namespace

// Events come out plate by plate, strike before off within a contact, and so not in time order
// across plates; the stride search needs them sorted first. Without markers there is no telling
// the feet apart, and the result is empty.
std::vector<FoundEvent> EventsFromPlates(const modKelvane& trial, const std::optional<FootMarkers>& markers,
                                         float thresholdNewtons) {
    const C3dHeader& h = trial.Header();
    const std::optional<int> used = IntAt(trial.FindParameter("FORCE_PLATFORM", "USED"), {1});
    const int samplesPerFrame = h.AnalogSamplesPerChannel;
    if (!markers || !used || samplesPerFrame < 1) return {};
    const double secondsPerSample = static_cast<double>(h.TimeBetweenFrames) / samplesPerFrame;
    // At 0.01 s per frame and 10 samples per frame a sample lasts 0.001 s, so a contact needs 100
    // samples. The lower limit of 1 keeps the length test meaningful when a sample is longer than
    // the contact time.
    const std::size_t shortest =
        std::max<std::size_t>(1, StepsIn(kShortestContactSeconds, secondsPerSample, std::size_t{1} << 30));
    const auto timeOf = [&](std::size_t sample) {
        return HoldInsideWalk(static_cast<double>(h.WalkStartTime) + static_cast<double>(sample) * secondsPerSample,
                              h.WalkStartTime, h.WalkEndTime);
    };
    const PointSeries heels[2] = {trial.GetPointSeries(markers->Heel[0]), trial.GetPointSeries(markers->Heel[1])};
    std::vector<FoundEvent> found;
    for (int p = 1; p <= *used; ++p) {
        const std::optional<Plate> plate = ReadPlate(trial, p);
        if (!plate) continue;
        std::vector<double> vertical;
        for (int channel : plate->verticalChannels) {
            const std::vector<double> newtons = ChannelNewtons(trial, channel);
            // The sum only ever grows to the longest channel; a shorter channel adds nothing
            // beyond its end.
            vertical.resize(std::max(vertical.size(), newtons.size()), 0.0);
            for (std::size_t i = 0; i < newtons.size(); ++i) vertical[i] += newtons[i];
        }
        const std::string source = "force plate " + std::to_string(p);
        // The magnitude is tested, so the force counts whichever sign the plate gives it. A force
        // exactly at the threshold is not loaded.
        const auto loaded = [&](std::size_t i) {
            return std::fabs(vertical[i]) > static_cast<double>(thresholdNewtons);
        };
        // The loop has no step of its own: an unloaded sample advances by one, a contact jumps to
        // its end, so each run of loaded samples is seen once.
        for (std::size_t i = 0; i < vertical.size();) {
            if (!loaded(i)) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < vertical.size() && loaded(end)) ++end;
            // A contact under way at the trial's start has no strike, one at its end no off.
            if (end - i >= shortest) {
                // The foot is chosen once, at the first loaded sample, and serves both events,
                // because at the off the heel may already have left the plate. With 10 samples per
                // frame, sample 57 falls in frame 5 counted from 0.
                const std::optional<SideCode> foot =
                    FootOnPlate(heels, *plate, i / static_cast<std::size_t>(samplesPerFrame));
                if (foot && i > 0) found.push_back({{*foot, EventTypeCode::FootStrike, timeOf(i)}, source});
                if (foot && end < vertical.size())
                    found.push_back({{*foot, EventTypeCode::FootOff, timeOf(end)}, source});
            }
            i = end;
        }
    }
    return found;
}

}  // namespace c3d
