#pragma once
// The timing of a steady walk: foot strikes and foot offs of both feet on the
// frame clock, the gait phase of each foot at any time, and where each foot
// stands. Stance lasts 60 % of a stride; the right foot strikes half a stride
// after the left. Strides vary a little (a fixed pseudo-random sequence), so
// the same options always give the same walk.
#include <cstdint>
#include <vector>

namespace samplegen {

enum class Side { Left, Right };

struct FootEvent {
    Side side;
    bool strike;  // false: foot off
    int frame;    // 0-based frame index; time = frame / rate
};

// One stride of one foot: strike, foot off, next strike (seconds), and the
// heel position along the walk at the two strikes (mm).
struct FootCycle {
    double strike = 0;
    double off = 0;
    double nextStrike = 0;
    double strikeX = 0;
    double nextStrikeX = 0;
};

struct FootPosition {
    double heelX, heelZ, toeX, toeZ;
    double swing;  // 0 in stance, 0..1 through the swing
};

class GaitTimeline {
  public:
    // Covers times 0 .. duration (seconds) of a capture at the given rate.
    GaitTimeline(double duration, double rate, double speed);

    // Strikes and foot offs inside the capture, in time order.
    const std::vector<FootEvent>& Events() const { return events_; }
    // Share of the current stride of that foot done at time t: 0 at its strike.
    double Phase(Side side, double t) const;
    // Share of the stance done at time t, or a negative value in swing.
    double StanceShare(Side side, double t) const;
    FootPosition Foot(Side side, double t) const;
    // The stride of that foot under way at time t.
    const FootCycle& CycleAt(Side side, double t) const;
    const std::vector<FootCycle>& Cycles(Side side) const { return side == Side::Left ? left_ : right_; }
    // Where the walker is along the walkway at time t, mm: feet strike around it.
    double WalkerX(double t) const;

  private:
    double speed_;
    std::vector<FootCycle> left_;
    std::vector<FootCycle> right_;
    std::vector<FootEvent> events_;
};

// A fixed pseudo-random sequence (splitmix64): reproducible on every machine.
class FixedRandom {
  public:
    explicit FixedRandom(uint64_t seed) : state_(seed) {}
    double Uniform();  // in [-1, 1)

  private:
    uint64_t state_;
};

}  // namespace samplegen
