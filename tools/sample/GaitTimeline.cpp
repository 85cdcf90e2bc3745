/*
 * Draws the strides of a walk once, in the constructor, and answers questions about any time from
 * them. Left strikes come first, right strikes are placed halfway between them, both are cut into
 * cycles, and the cycles yield the sorted events. Phase, StanceShare and Foot all look up their
 * stride through CycleAt, so they agree on which one is under way.
 */
#include "tools/sample/GaitTimeline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace samplegen {

namespace {

constexpr double kMeanStride = 1.10;     // seconds
constexpr double kStrideSpread = 0.015;  // +-1.5 % from stride to stride
constexpr double kStanceShare = 0.60;
constexpr double kFirstLeftStrike = 0.32;  // seconds into the capture
constexpr double kStartX = 500;            // mm along the walkway at time 0
constexpr double kFootLength = 190;        // heel marker to toe marker, mm
constexpr uint64_t kSeed = 0x4B656C76616E65ull;

}  // namespace

double FixedRandom::Uniform() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // 53 random bits over 2^52 give 0 up to just below 2, and every such value fits a double
    // exactly, so 1 is not reached after the shift by -1.
    return static_cast<double>(z >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

GaitTimeline::GaitTimeline(double duration, double rate, double speed) : speed_(speed) {
    // Events fall on frames, so the feet stand still exactly from a strike frame to a foot-off frame.
    const auto onFrame = [rate](double t) { return static_cast<double>(std::lround(t * rate)) / rate; };
    FixedRandom random(kSeed);
    // Starting a stride early, at 0.32 - 1.10 = -0.78 s, puts time 0 inside a stride of both feet;
    // the loop runs past the end for the same reason.
    std::vector<double> leftStrikes = {kFirstLeftStrike - kMeanStride};
    std::vector<double> strides;
    while (leftStrikes.back() < duration + 2 * kMeanStride) {
        strides.push_back(kMeanStride * (1 + kStrideSpread * random.Uniform()));
        leftStrikes.push_back(leftStrikes.back() + strides.back());
    }
    std::vector<double> rightStrikes;
    for (std::size_t k = 0; k < strides.size(); ++k) rightStrikes.push_back(leftStrikes[k] + strides[k] / 2);

    const auto buildCycles = [&](const std::vector<double>& strikes, std::vector<FootCycle>& cycles) {
        for (std::size_t k = 0; k + 1 < strikes.size(); ++k) {
            FootCycle c;
            c.strike = onFrame(strikes[k]);
            c.nextStrike = onFrame(strikes[k + 1]);
            c.off = onFrame(strikes[k] + kStanceShare * (strikes[k + 1] - strikes[k]));
            // Positions come from the rounded times, so one cycle's nextStrikeX equals the next
            // one's strikeX and the foot does not jump.
            c.strikeX = WalkerX(c.strike);
            c.nextStrikeX = WalkerX(c.nextStrike);
            cycles.push_back(c);
        }
    };
    buildCycles(leftStrikes, left_);
    buildCycles(rightStrikes, right_);

    const int lastFrame = static_cast<int>(std::lround(duration * rate));
    for (Side side : {Side::Left, Side::Right}) {
        for (const FootCycle& c : Cycles(side)) {
            for (auto [time, strike] : {std::pair{c.strike, true}, std::pair{c.off, false}}) {
                const int frame = static_cast<int>(std::lround(time * rate));
                if (frame >= 0 && frame <= lastFrame) events_.push_back({side, strike, frame});
            }
        }
    }
    std::sort(events_.begin(), events_.end(), [](const FootEvent& a, const FootEvent& b) { return a.frame < b.frame; });
}

double GaitTimeline::WalkerX(double t) const { return kStartX + speed_ * 1000 * t; }

const FootCycle& GaitTimeline::CycleAt(Side side, double t) const {
    const auto& cycles = Cycles(side);
    // Finds the first strike after t and steps back one, so a time exactly on a strike belongs to
    // the new stride. Times before the first cycle get that cycle.
    auto after = std::upper_bound(cycles.begin(), cycles.end(), t,
                                  [](double time, const FootCycle& c) { return time < c.strike; });
    return after == cycles.begin() ? cycles.front() : *(after - 1);
}

double GaitTimeline::Phase(Side side, double t) const {
    const FootCycle& c = CycleAt(side, t);
    return (t - c.strike) / (c.nextStrike - c.strike);
}

double GaitTimeline::StanceShare(Side side, double t) const {
    const FootCycle& c = CycleAt(side, t);
    return t < c.off ? (t - c.strike) / (c.off - c.strike) : -1.0;
}

FootPosition GaitTimeline::Foot(Side side, double t) const {
    const FootCycle& c = CycleAt(side, t);
    // Zero swing keeps the heel at strikeX through stance. Halfway through swing lift is 1 and
    // travelled 0.5, putting the heel at height 225; both ends have zero forward speed.
    const double swing = t < c.off ? 0.0 : (t - c.off) / (c.nextStrike - c.off);
    const double lift = std::sin(std::numbers::pi * swing);
    const double travelled = (1 - std::cos(std::numbers::pi * swing)) / 2;
    FootPosition p;
    p.swing = swing;
    p.heelX = c.strikeX + (c.nextStrikeX - c.strikeX) * travelled;
    p.heelZ = 55 + 170 * lift;
    p.toeX = p.heelX + kFootLength;
    p.toeZ = 35 + 75 * lift;
    return p;
}

}  // namespace samplegen
