// bench_open [DATA_FOLDER]: opening a trial reads its header and parameter
// section, never its frames. For walking trials that differ only in their
// number of frames, then in the size of their parameter section, and then for
// every C3D file of the public data folder, prints the median open time and
// how much of the file the open trial holds in memory: the pages it touched,
// with what the kernel maps around them (Rss of its mapping; a file in large
// page-cache folios is mapped up to 2 MB at a time).
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "c3d/modKelvane.h"
#include "tools/sample/WalkingTrial.h"

namespace {

constexpr int kRuns = 101;

// Resident bytes of this process's mapping of the file, from /proc/self/smaps.
std::size_t MappedBytes(const std::string& path) {
    std::ifstream smaps("/proc/self/smaps");
    bool inMapping = false;
    for (std::string line; std::getline(smaps, line);) {
        if (line.ends_with(" " + path)) inMapping = true;
        if (inMapping && line.starts_with("Rss:")) return std::stoul(line.substr(4)) * 1024;
    }
    return 0;
}

struct OpenFigures {
    int code = 0;
    double medianMicroseconds = 0;
    std::size_t mappedBytes = 0;
};

OpenFigures MeasureOpen(const std::string& path) {
    OpenFigures f;
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        c3d::modKelvane trial;
        const auto start = std::chrono::steady_clock::now();
        f.code = trial.OpenC3dFile(path);
        const auto stop = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        f.mappedBytes = std::max(f.mappedBytes, MappedBytes(path));
    }
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    f.medianMicroseconds = times[kRuns / 2];
    return f;
}

void PrintHeading(const char* first) {
    std::printf("%-40s %11s %11s %5s %10s %12s\n", first, "file bytes", "param bytes", "code", "open us",
                "mapped bytes");
}

void PrintRow(const std::string& what, std::size_t fileBytes, const std::string& paramBytes, const OpenFigures& f) {
    std::printf("%-40s %11zu %11s %5d %10.1f %12zu\n", what.c_str(), fileBytes, paramBytes.c_str(), f.code,
                f.medianMicroseconds, f.mappedBytes);
}

samplegen::TrialOptions Options(int frames, int extraParameters) {
    samplegen::TrialOptions o;
    o.frames = frames;
    o.points = 60;
    o.analogChannels = 16;
    o.extraParameters = extraParameters;
    o.maxEvents = 36;  // the events of the first 10 s: every trial has the same EVENT group
    return o;
}

void MeasureGeneratedTrials(const std::filesystem::path& folder) {
    const struct {
        const char* what;
        samplegen::TrialOptions options;
    } trials[] = {
        {"1,000 frames", Options(1000, 0)},
        {"32,000 frames", Options(32000, 0)},
        {"1,000 frames + 1,000 parameters", Options(1000, 1000)},
        {"32,000 frames + 1,000 parameters", Options(32000, 1000)},
        {"1,000 frames + 10,000 parameters", Options(1000, 10000)},
        {"32,000 frames + 10,000 parameters", Options(32000, 10000)},
    };
    std::printf("Walking trials: 60 points, 16 analog channels x 10 samples, reals, 36 events; median of %d opens\n",
                kRuns);
    PrintHeading("trial");
    for (const auto& t : trials) {
        c3dwriter::Layout layout;
        const std::vector<uint8_t> bytes = samplegen::MakeWalkingTrial(t.options).Build(&layout);
        const std::string path = (folder / "trial.c3d").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        PrintRow(t.what, bytes.size(), std::to_string(layout.dataOffset - layout.parameterOffset), MeasureOpen(path));
    }
}

void MeasureDataFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".c3d") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::printf("\nPublic files in %s\n", folder.c_str());
    PrintHeading("file");
    for (const auto& file : files)
        PrintRow(file.filename().string(), static_cast<std::size_t>(std::filesystem::file_size(file)), "-",
                 MeasureOpen(std::filesystem::canonical(file).string()));
}

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    const std::filesystem::path folder = pattern;
    MeasureGeneratedTrials(folder);
    std::filesystem::remove_all(folder);
    MeasureDataFolder(argc > 1 ? argv[1] : KELVANE_SHARED_DATA);
    return 0;
}
