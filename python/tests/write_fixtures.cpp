// Writes the small C3D files of the Python tests into the folder named:
// walk.c3d (two valid strides), wide.c3d (the same with 5 KB frames), analog.c3d
// (four channels of ten samples a frame), dims.c3d (parameters of several
// shapes), gaps.c3d and gaps16.c3d (samples not measured, stored as reals and
// as 16-bit integers), walking.c3d (a walk whose events the markers give, with
// body markers M001 ... M004).
#include <cstdio>
#include <string>

#include "platform/Files.h"
#include "tests/support/Fixtures.h"
#include "tools/sample/WalkingTrial.h"

namespace {

bool Write(const std::string& path, const c3dwriter::C3dWriter& trial) {
    const std::vector<uint8_t> bytes = trial.Build();
    std::FILE* file = platform::CreateFileForWriting(path);
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

c3dwriter::C3dWriter Walking() {
    samplegen::TrialOptions options;
    options.points = 20;
    return samplegen::MakeWalkingTrial(options);
}

c3dwriter::C3dWriter Dimensions() {
    c3dwriter::C3dWriter trial = testsupport::SmallTrial();
    trial.AddReals("SHAPES", "GRID", {1, 2, 3, 4, 5, 6}, {2, 3});
    trial.AddInts("SHAPES", "ONE", {-7});
    trial.AddBytes("SHAPES", "BYTES", {1, 200, 3}, {3});
    const std::string word = "HELLO";
    trial.AddRaw("SHAPES", {"WORD", -1, {5}, {word.begin(), word.end()}, "", false});
    trial.AddStrings("SHAPES", "NAMES", {"AB", "CDE", "F"}, 4);
    return trial;
}

// RHEE not measured in frames 2 and 4 (residual -1), the others measured
// throughout (residual 0): the mask of RHEE is 1 0 1 0 1.
c3dwriter::C3dWriter Gaps(float scale) {
    c3dwriter::C3dWriter trial = testsupport::SmallTrial();
    trial.scale = scale;
    trial.RemoveParameter("POINT", "SCALE");
    trial.AddReals("POINT", "SCALE", {scale});
    for (int frame : {1, 3}) trial.points[static_cast<std::size_t>((frame * 3 + 1) * 4 + 3)] = -1.0f;
    return trial;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const bool written =
        Write(folder + "/walk.c3d", testsupport::LongWalk(testsupport::WorkedExampleEvents())) &&
        Write(folder + "/wide.c3d", testsupport::Widened(testsupport::LongWalk(testsupport::WorkedExampleEvents()))) &&
        Write(folder + "/analog.c3d", testsupport::AnalogTrial()) && Write(folder + "/dims.c3d", Dimensions()) &&
        Write(folder + "/gaps.c3d", Gaps(-0.1f)) && Write(folder + "/gaps16.c3d", Gaps(0.1f)) &&
        Write(folder + "/walking.c3d", Walking());
    return written ? 0 : 1;
}
