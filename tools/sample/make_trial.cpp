// make_trial: writes a realistic walking trial as a C3D file (see WalkingTrial.h).
//
// The bundled sample is this tool's output with the default options; regenerate it with
//   cmake --build build --target make_trial && build/tools/sample/make_trial samples/walk_sample.c3d
// The second sample, with a gap and kinetics of one plate:
//   make_trial samples/walk_gap_one_plate.c3d --knee-gap --one-plate
// The demo patient scored against the demo controls (README, normal data):
//   make_trial patient.c3d --control 99 --spread 10 --stiff-knee 12
// Other trials, e.g. long ones for benchmarks:
//   make_trial OUT.c3d --frames 30000 --points 60 --analog-channels 16 --integer
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/sample/WalkingTrial.h"

namespace {

// The defaults and limits quoted here are typed by hand from TrialOptions and OptionsProblem, so a
// change there has to be repeated here.
constexpr const char* kUsage =
    "usage: make_trial OUTPUT.c3d [--frames N] [--points N] [--analog-channels N] [--integer] [--dec]\n"
    "                  [--extra-parameters N] [--events N] [--control N [--spread DEG]] [--knee-gap] [--one-plate]\n"
    "                  [--stiff-knee DEG]\n"
    "  defaults: 1000 frames at 100 Hz, 16 points, 8 analog channels, reals, Intel, every event up to 255\n"
    "  --control N: control subject N (from 1), its joint angles shifted by its own offsets of SD --spread\n"
    "  degrees (default 3), drawn from a seed of N\n"
    "  --knee-gap: LKneeAngles not measured from 3.0 to 3.3 s; --one-plate: kinetics only in the left stances\n"
    "  --stiff-knee DEG: a patient's stiff left knee, DEG degrees less flexion at the swing peak (0 to 50)\n";

// Returns the exit status 2, so callers can write return Usage(...). An empty problem prints the
// usage text alone.
int Usage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "make_trial: %s\n", problem.c_str());
    std::fputs(kUsage, stderr);
    return 2;
}

// Accepts the text only if all of it is a number: an empty string, "12x" and "-1" fail and leave
// value as it was. A number too large for long is clamped by strtol and then fails the upper
// bound. Tighter limits come later, from OptionsProblem: 40000 frames parse here but are refused
// there.
bool ParseCount(const char* text, int& value) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || n < 0 || n > 1000000) return false;
    value = static_cast<int>(n);
    return true;
}

// Unlike ParseCount, this writes value even when it fails, so the caller must stop on false. NaN
// fails the last comparison, but "inf" passes, which leaves the upper limits to the caller.
bool ParseDegrees(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    samplegen::TrialOptions options;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Points at the field that a whole-number option fills, or is null for other arguments, so
        // these options share one parsing branch.
        int* count = arg == "--frames"             ? &options.frames
                     : arg == "--points"           ? &options.points
                     : arg == "--analog-channels"  ? &options.analogChannels
                     : arg == "--extra-parameters" ? &options.extraParameters
                     : arg == "--events"           ? &options.maxEvents
                     : arg == "--control"          ? &options.control
                                                   : nullptr;
        if (count) {
            // The bounds test must come first, because argv[++i] then consumes the option's value.
            if (i + 1 >= argc || !ParseCount(argv[++i], *count)) return Usage(arg + " needs a whole number");
        } else if (arg == "--spread" || arg == "--stiff-knee") {
            if (i + 1 >= argc ||
                !ParseDegrees(argv[++i], arg == "--spread" ? options.controlSpread : options.stiffKnee))
                return Usage(arg + " needs degrees");
            // OptionsProblem doesn't look at the spread, so its upper limit is applied here. After
            // --stiff-knee this just tests the current spread again.
            if (!(options.controlSpread <= 90)) return Usage("--spread needs degrees from 0 to 90");
        } else if (arg == "--integer") {
            options.integerStorage = true;
        } else if (arg == "--knee-gap") {
            options.kneeGap = true;
        } else if (arg == "--one-plate") {
            options.onePlate = true;
        } else if (arg == "--dec") {
            options.processor = c3dwriter::Processor::Dec;
        } else if (arg.starts_with("-") || !output.empty()) {
            // Reached by an unknown option and by a second output name. An output name therefore
            // can't start with a dash.
            return Usage("unexpected argument " + arg);
        } else {
            output = arg;
        }
    }
    if (output.empty()) return Usage("");
    // MakeWalkingTrial relies on this check. It also runs before the output is opened, so rejected
    // options leave an existing file untouched.
    if (const std::string problem = samplegen::OptionsProblem(options); !problem.empty()) return Usage(problem);

    const std::vector<uint8_t> bytes = samplegen::MakeWalkingTrial(options).Build();
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also sees errors that appear only then. A
    // failed open shows there too, because the stream keeps its error state.
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_trial: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
