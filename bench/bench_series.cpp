// bench_series [DATA_FOLDER]: the cost of one point series, of the tagged
// point data report and of the analog report of one channel, on a large
// generated trial (200 points x 30,000 frames, 64 analog channels x 10
// samples, reals; about 173 MB, written once into the temp folder) and on the
// public treadmill trial. Each figure is the median of several runs with the
// file in the page cache; each run opens the trial afresh, so the faults of a
// new mapping are counted. Beside the series stand two plain reads of the
// same bytes: copying them out of a fresh mapping (the least any reader must
// do) and one buffered sequential read of the file range they span.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/reports/DataReports.h"
#include "bench/LargeTrial.h"
#include "c3d/modKelvane.h"

namespace {

constexpr int kRuns = 7;

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Median seconds of run(), each run after setUp() (not timed).
double Time(const std::function<void()>& setUp, const std::function<void()>& run) {
    std::vector<double> seconds;
    for (int i = 0; i < kRuns; ++i) {
        setUp();
        const auto start = std::chrono::steady_clock::now();
        run();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return Median(seconds);
}

struct Memory {
    double peakMb = 0;       // getrusage: peak resident set since the last reset
    double fileMb = 0;       // mapped file pages resident now
    double anonymousMb = 0;  // private memory resident now
};

// Lets the next peak count from the current resident set (Linux 4.0 and later).
bool ResetPeak() {
    std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f) return false;
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}

Memory MemoryNow() {
    Memory m;
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    m.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return m;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        long kb = 0;
        if (std::sscanf(line, "RssFile: %ld kB", &kb) == 1) m.fileMb = static_cast<double>(kb) / 1024.0;
        if (std::sscanf(line, "RssAnon: %ld kB", &kb) == 1) m.anonymousMb = static_cast<double>(kb) / 1024.0;
    }
    std::fclose(f);
    return m;
}

// The 16 bytes of one point in every frame, copied out of a fresh mapping.
struct Gather {
    int fd = -1;
    const uint8_t* map = nullptr;
    std::size_t size = 0;
    void Map(const std::string& path) {
        Unmap();
        fd = ::open(path.c_str(), O_RDONLY);
        size = static_cast<std::size_t>(std::filesystem::file_size(path));
        map = static_cast<const uint8_t*>(::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0));
    }
    void Unmap() {
        if (map) ::munmap(const_cast<uint8_t*>(map), size);
        if (fd >= 0) ::close(fd);
        map = nullptr;
        fd = -1;
    }
    ~Gather() { Unmap(); }
};

void Bench(const std::string& path) {
    c3d::modKelvane trial;
    if (trial.OpenC3dFile(path) != c3d::kOpenOk) {
        std::printf("%s: does not open\n", path.c_str());
        return;
    }
    const c3d::C3dHeader& h = trial.Header();
    const int point = h.PointLabelCount;
    const int channel = static_cast<int>(h.AnalogChannelsCount);
    const std::string pointLabel = trial.PointLabels()(static_cast<std::size_t>(point));
    const std::string analogLabel = trial.AnalogLabels()(static_cast<std::size_t>(channel));
    const int64_t width = h.DataStoredAsIntegerOrSingle == 1 ? 2 : 4;
    const int64_t frameLength = 4 * width * h.PointLabelCount + width * h.AnalogValuesPerFrame;
    const int64_t firstByte = h.SeekPtrForFirstFrameData - 1 + (point - 1) * 4 * width;
    const int64_t spanBytes = (h.PointFrameCount - 1) * frameLength + 4 * width;
    const double fileMb = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::printf("\n%s\n  %d points x %d frames, %d analog values a frame, %.1f MB; point %d '%s', channel %d '%s'\n",
                std::filesystem::path(path).filename().c_str(), h.PointLabelCount, h.PointFrameCount,
                h.AnalogValuesPerFrame, fileMb, point, pointLabel.c_str(), channel, analogLabel.c_str());

    c3d::modKelvane fresh;
    const auto reopen = [&] { static_cast<void>(fresh.OpenC3dFile(path)); };  // it opened above
    volatile float sink = 0;
    const double series = Time(reopen, [&] { sink = sink + fresh.GetPointSeries(point)(1).X; });

    Gather gather;
    const double gatherSeconds =
        Time([&] { gather.Map(path); },
             [&] {
                 std::vector<uint8_t> gathered(static_cast<std::size_t>(h.PointFrameCount) * 4 * width);
                 for (int64_t k = 0; k < h.PointFrameCount; ++k)
                     std::memcpy(&gathered[static_cast<std::size_t>(k * 4 * width)],
                                 gather.map + firstByte + k * frameLength, static_cast<std::size_t>(4 * width));
                 sink = sink + gathered.back();
             });
    gather.Unmap();

    std::vector<char> chunk(1 << 20);
    const double freadSeconds =
        Time([] {},
             [&] {
                 std::FILE* f = std::fopen(path.c_str(), "rb");
                 std::fseek(f, static_cast<long>(firstByte), SEEK_SET);
                 unsigned sum = 0;
                 for (int64_t left = spanBytes; left > 0;) {
                     const auto n =
                         std::fread(chunk.data(), 1, static_cast<std::size_t>(std::min<int64_t>(left, 1 << 20)), f);
                     if (n == 0) break;
                     sum += static_cast<unsigned char>(chunk[0]);
                     left -= static_cast<int64_t>(n);
                 }
                 std::fclose(f);
                 sink = sink + static_cast<float>(sum);
             });
    std::printf("  one point series, all frames     %8.2f ms\n", series * 1e3);
    std::printf("  copy of its bytes from a mapping %8.2f ms   series / copy  = %.2f\n", gatherSeconds * 1e3,
                series / gatherSeconds);
    std::printf("  fread of the %6.1f MB it spans  %8.2f ms   series / fread = %.2f\n",
                static_cast<double>(spanBytes) / 1e6, freadSeconds * 1e3, series / freadSeconds);

    const auto out = std::filesystem::temp_directory_path() / "kelvane_bench_series_report.txt";
    const auto report = [&](const char* name, int64_t rows, const std::function<void(text::ReportSink&)>& write) {
        Memory before;
        bool peakReset = false;
        std::FILE* f = nullptr;
        // The output file is created afresh before each run; the run writes and flushes it.
        const double seconds = Time(
            [&] {
                reopen();
                if (f) std::fclose(f);
                f = std::fopen(out.c_str(), "wb");
                peakReset = ResetPeak();
                before = MemoryNow();
            },
            [&] {
                text::StreamSink file(f);
                write(file);
                file.Flush();
            });
        const Memory after = MemoryNow();
        std::fclose(f);
        const double mb = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
        std::printf("  %-32s %8.2f ms  %8d rows  %5.2f M rows/s  %6.1f MB text", name, seconds * 1e3,
                    static_cast<int>(rows), static_cast<double>(rows) / seconds / 1e6, mb);
        if (peakReset)
            std::printf("  peak RSS +%.1f MB (mapped file +%.1f MB)\n", after.peakMb - before.peakMb,
                        after.fileMb - before.fileMb);
        else
            std::printf("  peak RSS %.1f MB\n", after.peakMb);
    };
    const int64_t analogRows = int64_t{h.PointFrameCount} * h.AnalogSamplesPerChannel;
    report("tagged point report to a file", h.PointFrameCount,
           [&](text::ReportSink& s) { app::WritePointData(fresh, pointLabel, true, s); });
    report("point report to a file", h.PointFrameCount,
           [&](text::ReportSink& s) { app::WritePointData(fresh, pointLabel, false, s); });
    report("analog report to a file", analogRows,
           [&](text::ReportSink& s) { app::WriteAnalogData(fresh, analogLabel, false, s); });
    report("tagged analog report to a file", analogRows,
           [&](text::ReportSink& s) { app::WriteAnalogData(fresh, analogLabel, true, s); });
    std::filesystem::remove(out);
    const Memory end = MemoryNow();
    std::printf("  resident now: %.1f MB private, %.1f MB of mapped file pages\n", end.anonymousMb, end.fileMb);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string data = argc > 1 ? argv[1] : KELVANE_SHARED_DATA;
    const std::string large = bench::LargeTrialFile();
    std::printf("median of %d runs, file in the page cache, one core\n", kRuns);
    Bench(large);
    Bench(data + "/ezc3d_synth_treadmill60s.c3d");
    return 0;
}
