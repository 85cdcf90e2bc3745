// What the guarded copy of the Windows file view costs: the reads a series
// and the coordinate table make (16-byte points a frame apart, 4-byte words,
// whole frames), each through the view and as a plain memcpy from a mapping of
// the same file, and the whole GetPointSeries and ReadAllPointCoordinates on
// a generated trial (100 points x 20,000 frames, reals, about 32 MB). Each
// figure is the median of several runs with the file in the cache and both
// mappings touched. Run under Wine (or on Windows): wine bench/bench_view_win32.exe
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "c3d/modKelvane.h"
#include "tools/c3dwriter/C3dWriter.h"

namespace {

constexpr int kPoints = 100;
constexpr int kFrames = 20000;
constexpr int kRuns = 9;

double MedianMs(const std::function<void()>& run) {
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(ms.begin(), ms.begin() + kRuns / 2, ms.end());
    return ms[kRuns / 2];
}

// The trial's file and the offset of its first frame.
std::string WriteTrial(int64_t& firstFrame) {
    c3dwriter::C3dWriter w;
    w.pointCount = kPoints;
    w.frameCount = kFrames;
    w.points.resize(std::size_t{kFrames} * kPoints * 4);
    for (std::size_t i = 0; i < w.points.size(); ++i) w.points[i] = static_cast<float>(i % 1009) + 0.5f;
    std::vector<std::string> labels;
    for (int p = 1; p <= kPoints; ++p) labels.push_back("M" + std::to_string(p));
    w.AddStandardParameters(labels, {});
    c3dwriter::Layout layout;
    const std::vector<uint8_t> bytes = w.Build(&layout);
    firstFrame = static_cast<int64_t>(layout.dataOffset);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "kelvane-bench-view.c3d";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// The file mapped as the view maps it, to copy from with plain memcpy.
const uint8_t* MapPlainly(const std::string& path, HANDLE& file, HANDLE& mapping) {
    file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    mapping = ::CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    return static_cast<const uint8_t*>(::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
}

}  // namespace

int main() {
    platform::InstallMappingGuard();
    int64_t first = 0;
    const std::string path = WriteTrial(first);
    c3d::modKelvane trial;
    if (const c3d::OpenResult code = trial.OpenC3dFile(path); code != c3d::kOpenOk) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), c3d::OpenResultMessage(code));
        return 1;
    }
    const platform::FileView& view = trial.Trial().C3dFile;
    HANDLE file, mapping;
    const uint8_t* plain = MapPlainly(path, file, mapping);
    const int64_t frameLength = 16 * kPoints;
    std::vector<uint8_t> out(static_cast<std::size_t>(frameLength));
    volatile uint8_t sink = 0;
    const auto each = [&](std::size_t n, int64_t step, const std::function<void(int64_t)>& copy) {
        return MedianMs([&] {
            for (int64_t at = first; at + static_cast<int64_t>(n) <= view.Size(); at += step) copy(at);
            sink = sink + out[0];
        });
    };
    struct Pattern {
        const char* name;
        std::size_t n;
        int64_t step;
    };
    const Pattern patterns[] = {{"16-byte points, a frame apart", 16, frameLength},
                                {"4-byte words, one after another", 4, 4},
                                {"whole frames", static_cast<std::size_t>(frameLength), frameLength}};
    std::printf("%-34s %12s %12s\n", "reads over the whole trial", "view ms", "memcpy ms");
    for (const Pattern& p : patterns) {
        const double guarded = each(p.n, p.step, [&](int64_t at) { view.Read(at + 1, out.data(), p.n); });
        const double copied = each(p.n, p.step, [&](int64_t at) { std::memcpy(out.data(), plain + at, p.n); });
        std::printf("%-34s %12.2f %12.2f\n", p.name, guarded, copied);
    }
    std::vector<float> all(static_cast<std::size_t>(trial.AllPointCoordinateCount()));
    std::printf("GetPointSeries, one point:        %8.2f ms\n",
                MedianMs([&] { sink = sink + static_cast<uint8_t>(trial.GetPointSeries(kPoints / 2).Count()); }));
    std::printf("ReadAllPointCoordinates:          %8.2f ms\n", MedianMs([&] { trial.ReadAllPointCoordinates(all); }));
    ::UnmapViewOfFile(plain);
    ::CloseHandle(mapping);
    ::CloseHandle(file);
    trial.CloseC3dFile();
    std::filesystem::remove(path);
    return 0;
}
