/*
 * Makes the content of a synthetic gait trial from a GaitTimeline: names and units of points and
 * channels, marker paths, joint curves, force plate loads and muscle signals. PointSpecs and
 * PointFrames walk the same table in the same order, as ChannelSpecs and AnalogFrames do with
 * theirs, so an index means the same signal in names and values. PlaceForcePlate has to run before
 * AnalogFrames, which needs the plate. Random parts are seeded by constants and the subject
 * number, so equal inputs give equal output.
 */
#include "tools/sample/TrialSignals.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string_view>

namespace samplegen {

namespace {

using Vec3 = std::array<double, 3>;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kFootY = 90;        // heel marker from the line of progression, mm
constexpr double kToeOut = 15;       // the toe marker lies a little wider than the heel
constexpr double kMidFoot = 95;      // heel marker to the middle of the foot, mm
constexpr double kBodyWeight = 700;  // N

// A bump of the gait cycle centred at c (share of the stride), width w, repeating every stride.
double Bump(double phase, double c, double w) {
    double sum = 0;
    // The copies one stride before and after carry a bump across the strike: at phase 0.98 a bump
    // centred at 0.05 with width 0.06 is reached through k = -1, where d = -0.07 / 0.06 and the
    // term is about 0.51.
    for (double k : {-1.0, 0.0, 1.0}) {
        const double d = (phase - c + k) / w;
        sum += std::exp(-0.5 * d * d);
    }
    return sum;
}

double SideSign(Side side) { return side == Side::Left ? 1.0 : -1.0; }

// Curves of one gait cycle: degrees, Nmm/kg and W/kg; m mirrors the right side.
constexpr double kSwingFlexion = 0.72, kSwingFlexionWidth = 0.11;  // the knee's flexion in swing
// The swing peak is 3 + 56 = 59 degrees at phase 0.72. Its centre and width are named because
// PointFrames subtracts a bump of the same shape: a stiffKnee of 20 lowers the left peak to 39.
Vec3 KneeAngles(double p, double m) {
    return {3 + 16 * Bump(p, 0.14, 0.06) + 56 * Bump(p, kSwingFlexion, kSwingFlexionWidth),
            m * (2 + 6 * Bump(p, 0.72, 0.10)), m * (-5 + 6 * Bump(p, 0.70, 0.15))};
}
Vec3 HipAngles(double p, double m) {
    return {12 + 24 * std::cos(kTwoPi * (p - 0.03)), m * (-1 + 5 * std::sin(kTwoPi * p + 0.3)),
            m * 4 * std::sin(kTwoPi * p)};
}
Vec3 AnkleAngles(double p, double m) {
    return {3 - 7 * Bump(p, 0.07, 0.035) + 9 * Bump(p, 0.42, 0.11) - 22 * Bump(p, 0.64, 0.055),
            m * 2 * std::sin(kTwoPi * p), m * (-12 + 4 * std::cos(kTwoPi * p))};
}
Vec3 PelvisAngles(double p, double m) {
    return {11 + 2 * std::cos(2 * kTwoPi * p), m * 5 * std::sin(kTwoPi * p + 0.2), m * 7 * std::cos(kTwoPi * p)};
}
Vec3 KneeMoment(double p, double m) {
    return {
        420 * Bump(p, 0.14, 0.05) - 260 * Bump(p, 0.38, 0.09) + 210 * Bump(p, 0.52, 0.05) - 80 * Bump(p, 0.93, 0.05),
        m * (320 * Bump(p, 0.20, 0.07) + 260 * Bump(p, 0.47, 0.07)),
        m * (60 * Bump(p, 0.30, 0.10) - 40 * Bump(p, 0.55, 0.04))};
}
// The mirror argument is taken just to fit the curve pointer of NamedPoint; power has the same
// sign on both sides, and it sits in the third component.
Vec3 HipPower(double p, double) {
    return {0, 0, 0.45 * Bump(p, 0.05, 0.04) - 0.55 * Bump(p, 0.28, 0.09) + 1.25 * Bump(p, 0.58, 0.06)};
}

// State of both feet at one instant, computed once per frame and shared by the points of that
// frame. The arrays are indexed by Side cast to int: left 0, right 1.
struct Moment {
    double t;
    FootPosition foot[2];
    double phase[2];
};

Vec3 Toe(const Moment& at, Side side) {
    const FootPosition& f = at.foot[static_cast<int>(side)];
    return {f.toeX, SideSign(side) * (kFootY + kToeOut), f.toeZ};
}
Vec3 Heel(const Moment& at, Side side) {
    const FootPosition& f = at.foot[static_cast<int>(side)];
    return {f.heelX, SideSign(side) * kFootY, f.heelZ};
}

struct NamedPoint {
    const char* label;
    const char* description;
    const char* group;
    Side side;
    Vec3 (*marker)(const Moment&, Side);
    Vec3 (*curve)(double phase, double mirror);
};

// The position in this table is the point's index in the output. ControlOffsets also draws in this
// order, so moving or inserting an angle curve changes the offsets of the ones after it.
const NamedPoint kNamedPoints[] = {
    {"LTOE", "Left toe", "", Side::Left, Toe, nullptr},
    {"RTOE", "Right toe", "", Side::Right, Toe, nullptr},
    {"LHEE", "Left heel", "", Side::Left, Heel, nullptr},
    {"RHEE", "Right heel", "", Side::Right, Heel, nullptr},
    {"LKneeAngles", "Left knee angles", "ANGLES", Side::Left, nullptr, KneeAngles},
    {"RKneeAngles", "Right knee angles", "ANGLES", Side::Right, nullptr, KneeAngles},
    {"LHipAngles", "Left hip angles", "ANGLES", Side::Left, nullptr, HipAngles},
    {"RHipAngles", "Right hip angles", "ANGLES", Side::Right, nullptr, HipAngles},
    {"LAnkleAngles", "Left ankle angles", "ANGLES", Side::Left, nullptr, AnkleAngles},
    {"RAnkleAngles", "Right ankle angles", "ANGLES", Side::Right, nullptr, AnkleAngles},
    {"LPelvisAngles", "Left pelvis angles", "ANGLES", Side::Left, nullptr, PelvisAngles},
    {"RPelvisAngles", "Right pelvis angles", "ANGLES", Side::Right, nullptr, PelvisAngles},
    {"LKneeMoment", "Left knee moment", "MOMENTS", Side::Left, nullptr, KneeMoment},
    {"RKneeMoment", "Right knee moment", "MOMENTS", Side::Right, nullptr, KneeMoment},
    {"LHipPower", "Left hip power", "POWERS", Side::Left, nullptr, HipPower},
    {"RHipPower", "Right hip power", "POWERS", Side::Right, nullptr, HipPower},
};
constexpr int kNamedPointCount = static_cast<int>(std::size(kNamedPoints));

std::string Numbered(const char* prefix, int n, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%0*d", prefix, digits, n);
    return text;
}

// Body marker n (1-based): rides along with the walker, bobbing twice a stride.
Vec3 BodyMarker(const GaitTimeline& gait, const Moment& at, int n) {
    const double bob = std::cos(2 * kTwoPi * at.phase[0]);
    // The remainders spread the markers around the walker: marker 1 sits 110 ahead, at Y 85 and
    // height 640 plus the bob. Positions repeat after 140 markers, the least common multiple of 2,
    // 5, 7 and 20.
    return {gait.WalkerX(at.t) + 100 + 10 * (n % 5), (n % 2 ? 1.0 : -1.0) * (80 + 5 * (n % 7)),
            600 + 40 * (n % 20) + 15 * bob};
}

struct Muscle {
    const char* label;
    const char* description;
    Side side;
    double (*envelope)(double phase);
};

double TibialisAnterior(double p) { return Bump(p, 0.05, 0.06) + 0.6 * Bump(p, 0.75, 0.10); }
double Gastrocnemius(double p) { return Bump(p, 0.40, 0.08); }
double RectusFemoris(double p) { return 0.7 * Bump(p, 0.08, 0.06) + 0.5 * Bump(p, 0.58, 0.05); }
// Activity centred at 0.95 runs on into the next stride through Bump's copies: at phase 0.02 it is
// still about 0.61.
double Hamstrings(double p) { return Bump(p, 0.95, 0.07); }

const Muscle kMuscles[] = {
    {"LTibAnt", "EMG left tibialis anterior", Side::Left, TibialisAnterior},
    {"RTibAnt", "EMG right tibialis anterior", Side::Right, TibialisAnterior},
    {"LGastroc", "EMG left gastrocnemius", Side::Left, Gastrocnemius},
    {"RGastroc", "EMG right gastrocnemius", Side::Right, Gastrocnemius},
    {"LRectFem", "EMG left rectus femoris", Side::Left, RectusFemoris},
    {"RRectFem", "EMG right rectus femoris", Side::Right, RectusFemoris},
    {"LHams", "EMG left hamstrings", Side::Left, Hamstrings},
    {"RHams", "EMG right hamstrings", Side::Right, Hamstrings},
};
constexpr int kMuscleCount = static_cast<int>(std::size(kMuscles));

// The order has to match the six loads of PlateLoad, which AnalogFrames picks by channel index.
// The last number is the value of one count: 700 N at 0.25 is 2800 counts.
const ChannelSpec kPlateChannels[] = {
    {"FX1", "Force plate 1 force X", "N", 0.25f},    {"FY1", "Force plate 1 force Y", "N", 0.25f},
    {"FZ1", "Force plate 1 force Z", "N", 0.25f},    {"MX1", "Force plate 1 moment X", "Nmm", 10.0f},
    {"MY1", "Force plate 1 moment Y", "Nmm", 10.0f}, {"MZ1", "Force plate 1 moment Z", "Nmm", 10.0f},
};
constexpr int kPlateChannelCount = static_cast<int>(std::size(kPlateChannels));
constexpr float kEmgScale = 1e-6f;  // V per count

// Forces (N) and moments about the plate centre (Nmm) from the feet standing on it.
std::array<double, 6> PlateLoad(const GaitTimeline& gait, const ForcePlate& plate, double t) {
    std::array<double, 6> load{};
    for (Side side : {Side::Left, Side::Right}) {
        const double s = gait.StanceShare(side, t);
        const FootCycle& c = gait.CycleAt(side, t);
        // A foot counts fully or not at all: its middle, 95 in front of the heel at strike, must
        // lie within half the plate's length of the centre along X.
        if (s < 0 || std::fabs(c.strikeX + kMidFoot - plate.centerX) > plate.length / 2) continue;
        // Two humps of the vertical force, braking then propulsion, the centre of pressure rolling heel to toe.
        const double fz = kBodyWeight * (0.75 * std::sin(std::numbers::pi * s) +
                                         0.5 * std::exp(-0.5 * std::pow((s - 0.22) / 0.08, 2)) +
                                         0.5 * std::exp(-0.5 * std::pow((s - 0.78) / 0.08, 2)));
        const double fx = -0.18 * kBodyWeight * std::sin(kTwoPi * s);
        const double fy = SideSign(side) * 0.05 * kBodyWeight * std::sin(std::numbers::pi * s);
        const double dx = c.strikeX + 2 * kMidFoot * s - plate.centerX;
        const double dy = SideSign(side) * kFootY - plate.centerY;
        // Lever arm times vertical force: pressure ahead of the centre gives a negative Y moment.
        // The horizontal forces act in the plate's plane and add nothing to the first two.
        const Vec3 moment = {fz * dy, -fz * dx, 3000 * std::sin(kTwoPi * s)};
        const double values[6] = {fx, fy, fz, moment[0], moment[1], moment[2]};
        for (int i = 0; i < 6; ++i) load[i] += values[i];
    }
    return load;
}

}  // namespace

std::vector<PointSpec> PointSpecs(int count) {
    std::vector<PointSpec> specs;
    for (int i = 0; i < count; ++i) {
        if (i < kNamedPointCount)
            specs.push_back({kNamedPoints[i].label, kNamedPoints[i].description, kNamedPoints[i].group});
        else
            specs.push_back({Numbered("M", i - kNamedPointCount + 1, 3), "Body marker", ""});
    }
    return specs;
}

std::vector<ChannelSpec> ChannelSpecs(int count) {
    std::vector<ChannelSpec> specs;
    for (int i = 0; i < count; ++i) {
        // Six plate channels, then eight named muscles, then numbered ones that go on counting
        // from the muscles: channel index 14 is EMG09.
        const int emg = i - kPlateChannelCount;
        if (i < kPlateChannelCount)
            specs.push_back(kPlateChannels[i]);
        else if (emg < kMuscleCount)
            specs.push_back({kMuscles[emg].label, kMuscles[emg].description, "V", kEmgScale});
        else
            specs.push_back({Numbered("EMG", emg + 1, 2), "EMG", "V", kEmgScale});
    }
    return specs;
}

ForcePlate PlaceForcePlate(const GaitTimeline& gait, double duration) {
    const double wanted = std::fmin(3.0, duration / 2);
    const FootCycle* best = &gait.Cycles(Side::Left).front();
    for (const FootCycle& c : gait.Cycles(Side::Left))
        if (c.strike >= 0 && std::fabs(c.strike - wanted) < std::fabs(best->strike - wanted)) best = &c;
    // Centred on the middle of the chosen foot, so its pressure point crosses the centre at half
    // stance.
    return {best->strikeX + kMidFoot, 0, 600, 400};
}

// The subject's offset of each angle curve's components, one draw per curve shared by both sides.
std::map<Vec3 (*)(double, double), Vec3> ControlOffsets(Subject control) {
    std::map<Vec3 (*)(double, double), Vec3> offsets;
    if (control.number == 0) return offsets;
    FixedRandom random(0x43544C00u + static_cast<uint64_t>(control.number));
    for (const NamedPoint& named : kNamedPoints) {
        // The right side's row has the same curve pointer as the left's and is skipped here, so
        // both sides share the draw. The map is ordered by address, but draws follow the table,
        // which keeps them reproducible.
        if (std::string_view(named.group) != "ANGLES" || offsets.count(named.curve)) continue;
        Vec3& offset = offsets[named.curve];
        for (double& o : offset) {
            // Box-Muller from two uniform draws in (0, 1].
            const double u1 = (1 - random.Uniform()) / 2, u2 = (random.Uniform() + 1) / 2;
            // Uniform can return -1 but not 1, so u1 is above 0 and the logarithm stays finite.
            o = control.spread * std::sqrt(-2 * std::log(u1)) * std::cos(kTwoPi * u2);
        }
    }
    return offsets;
}

std::vector<float> PointFrames(const GaitTimeline& gait, double rate, int frames, int points, Subject subject) {
    const auto offsets = ControlOffsets(subject);
    std::vector<float> values;
    values.reserve(static_cast<std::size_t>(frames) * points * 4);
    for (int f = 0; f < frames; ++f) {
        Moment at;
        at.t = f / rate;
        for (Side side : {Side::Left, Side::Right}) {
            at.foot[static_cast<int>(side)] = gait.Foot(side, at.t);
            at.phase[static_cast<int>(side)] = gait.Phase(side, at.t);
        }
        for (int p = 0; p < points; ++p) {
            Vec3 xyz;
            if (p >= kNamedPointCount) {
                xyz = BodyMarker(gait, at, p - kNamedPointCount + 1);
            } else {
                const NamedPoint& named = kNamedPoints[p];
                // For a numbered subject both sides keep the left side's signs; for subject 0 the
                // right side is mirrored.
                const double mirror = subject.number ? 1.0 : SideSign(named.side);
                const double phase = at.phase[static_cast<int>(named.side)];
                xyz = named.marker ? named.marker(at, named.side) : named.curve(phase, mirror);
                // Markers are excluded, and moments and powers have no entry in the map, so just
                // the angles shift.
                if (const auto offset = offsets.find(named.curve); !named.marker && offset != offsets.end())
                    for (int k = 0; k < 3; ++k) xyz[k] += offset->second[k];
                // Less of the swing's flexion hump, the rest of the cycle as it is.
                if (subject.stiffKnee != 0 && named.curve == KneeAngles && named.side == Side::Left)
                    xyz[0] -= subject.stiffKnee * Bump(phase, kSwingFlexion, kSwingFlexionWidth);
            }
            for (double v : xyz) values.push_back(static_cast<float>(v));
            values.push_back(0.0f);  // residual
        }
    }
    return values;
}

std::vector<float> AnalogFrames(const GaitTimeline& gait, const ForcePlate& plate, double rate, int frames,
                                int samplesPerFrame, int channels) {
    const std::vector<ChannelSpec> specs = ChannelSpecs(channels);
    // All channels draw from one stream, so a change in the number of channels changes the noise
    // of the later samples.
    FixedRandom noise(0x454D47);
    std::vector<float> counts;
    counts.reserve(static_cast<std::size_t>(frames) * samplesPerFrame * channels);
    for (int f = 0; f < frames; ++f) {
        for (int s = 0; s < samplesPerFrame; ++s) {
            const double t = (f + static_cast<double>(s) / samplesPerFrame) / rate;
            const std::array<double, 6> load = PlateLoad(gait, plate, t);
            for (int c = 0; c < channels; ++c) {
                double value;
                if (c < kPlateChannelCount) {
                    value = load[c] + (c < 3 ? 1.5 : 200.0) * noise.Uniform();
                } else {
                    // Channels past the eight muscles start over: EMG09 follows the left tibialis
                    // anterior again.
                    const Muscle& m = kMuscles[(c - kPlateChannelCount) % kMuscleCount];
                    const double amplitude = 5e-6 + 4e-4 * m.envelope(gait.Phase(m.side, t));
                    // Three uniform draws added make a roughly bell-shaped noise with standard
                    // deviation 1, so the signal's is about 0.59 of the amplitude.
                    value = amplitude * (noise.Uniform() + noise.Uniform() + noise.Uniform()) / 1.7;
                }
                // Stored as whole counts; multiplying by the channel's scale gives the value back,
                // 405 microvolts being 405 counts.
                counts.push_back(static_cast<float>(std::lround(value / specs[c].scale)));
            }
        }
    }
    return counts;
}

}  // namespace samplegen
