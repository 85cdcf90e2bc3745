// make_fuzz_seeds FOLDER: writes the small seed trials of the fuzz corpus.
// The committed seeds in tests/fuzz/corpus/ are this tool's output:
//   cmake --build build --target make_fuzz_seeds && build/tests/fuzz/make_fuzz_seeds tests/fuzz/corpus
// Each seed is a short walking trial with one change that leads the readers
// down another path: another processor or storage, old-style header events,
// label prefixes, odd parameter records, samples that are not numbers, or one
// of the refusals of the open.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "tools/sample/WalkingTrial.h"

namespace {

using c3dwriter::C3dWriter;
using c3dwriter::Parameter;
using c3dwriter::Processor;

samplegen::TrialOptions Small(Processor processor = Processor::Intel, bool integerStorage = false) {
    samplegen::TrialOptions o;
    o.frames = 40;
    o.points = 4;
    o.analogChannels = 2;
    o.processor = processor;
    o.integerStorage = integerStorage;
    return o;
}

// Long enough for a left and a right stride, which the pictures draw.
samplegen::TrialOptions TwoStrides() {
    samplegen::TrialOptions o = Small();
    o.frames = 250;
    return o;
}

template <typename T>
void Replace(C3dWriter& w, const std::string& group, const std::string& name, const std::vector<T>& values) {
    w.RemoveParameter(group, name);
    if constexpr (std::is_same_v<T, std::string>)
        w.AddStrings(group, name, values);
    else if constexpr (std::is_same_v<T, float>)
        w.AddReals(group, name, values);
    else
        w.AddInts(group, name, values);
}

void HeaderEvents(C3dWriter& w) {
    for (int i = 0; i < 18; ++i)
        w.headerEvents.push_back({0.25f * static_cast<float>(i), static_cast<uint8_t>(i % 2), i % 2 ? "LFS" : "RFO"});
    w.timedEventsCount = 20;
    w.eventDataFlag = 1;
}

void Prefixes(C3dWriter& w) {
    Replace<int16_t>(w, "SUBJECTS", "USES_PREFIXES", {1});
    w.AddStrings("SUBJECTS", "LABEL_PREFIXES", {"Walker01:"});
    Replace<std::string>(w, "POINT", "LABELS", {"Walker01:LTOE", " walker01:RTOE", "LHEE", "Walker01:"});
}

void OddRecords(C3dWriter& w) {
    w.AddGroup("ODD", "records the readers must survive");
    w.AddReals("ODD", "CUBE", std::vector<float>(24, 1.5f), {2, 3, 4});
    w.AddBytes("ODD", "SIGNED", {251, 5, 128});
    w.AddInts("ODD", "LOCKED", {-7}).locked = true;
    w.AddRaw("ODD", Parameter{"TYPE3", 3, {2}, {1, 2, 3, 4}, "no known type", false});
    w.AddRaw("ODD", Parameter{"EIGHT_DIMS", 4, {1, 1, 1, 1, 1, 1, 1, 2}, std::vector<uint8_t>(8, 0x41), "", false});
    w.AddStrings("ODD", "NO_LABELS", {});
    w.AddRaw("ODD",
             Parameter{"GRID", -1, {3, 2, 2}, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L'}, "", false});
}

// Coordinates and an analog value that are not finite numbers, inside the
// first strides: the pictures once drew them.
void NotFinite(C3dWriter& w) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const auto point = [&w](int frame, int p, int word) -> float& {
        return w.points[static_cast<std::size_t>(((frame - 1) * w.pointCount + p - 1) * 4 + word)];
    };
    point(121, 1, 0) = inf;
    point(122, 1, 1) = nan;
    point(123, 2, 2) = -inf;
    w.analog[static_cast<std::size_t>(120 * w.analogSamplesPerChannel * w.analogChannels)] = inf;
}

struct Seed {
    const char* name;
    samplegen::TrialOptions options;
    void (*change)(C3dWriter&);
    std::size_t keepBytes = 0;  // cut the file after so many bytes; 0 keeps it whole
};

const Seed kSeeds[] = {
    {"walk-intel-real", Small(), nullptr},
    {"walk-dec-real", Small(Processor::Dec), nullptr},
    {"walk-intel-integer", Small(Processor::Intel, true), nullptr},
    {"walk-dec-integer", Small(Processor::Dec, true), nullptr},
    {"header-events", Small(), HeaderEvents},
    {"label-prefixes", Small(), Prefixes},
    {"odd-records", Small(Processor::Dec), OddRecords},
    {"refused-mips", Small(Processor::Mips), nullptr},
    {"refused-no-frames", Small(), [](C3dWriter& w) { w.frameCount = 0; }},
    {"refused-no-rate", Small(),
     [](C3dWriter& w) {
         w.frameRate = 0;
         w.RemoveParameter("TRIAL", "CAMERA_RATE");
     }},
    {"refused-two-subjects", Small(), [](C3dWriter& w) { Replace<int16_t>(w, "SUBJECTS", "USED", {2}); }},
    {"refused-scale-sign", Small(), [](C3dWriter& w) { Replace<float>(w, "POINT", "SCALE", {0.1f}); }},
    {"refused-no-points", Small(), [](C3dWriter& w) { w.pointCount = 0; }},
    {"cut-in-parameters", Small(), nullptr, 1400},
    {"not-finite", TwoStrides(), NotFinite},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_fuzz_seeds FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const Seed& seed : kSeeds) {
        C3dWriter w = samplegen::MakeWalkingTrial(seed.options);
        if (seed.change) seed.change(w);
        std::vector<uint8_t> bytes = w.Build();
        if (seed.keepBytes != 0 && seed.keepBytes < bytes.size()) bytes.resize(seed.keepBytes);
        std::ofstream out(folder / (std::string("seed-") + seed.name + ".c3d"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "make_fuzz_seeds: cannot write %s\n", seed.name);
            return 1;
        }
    }
    return 0;
}
