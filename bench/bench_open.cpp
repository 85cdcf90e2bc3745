// bench_open [DATA_FOLDER]: opening a trial reads its header and parameter
// section, never its frames. For walking trials that differ only in their
// number of frames, then in the size of their parameter section, and then for
// every C3D file of the public data folder, prints the median open time with
// the file in the page cache (warm) and after its pages were dropped (cold),
// and how much of the file a cold open brought into memory.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "c3d/modKelvane.h"
#include "tools/sample/WalkingTrial.h"

namespace {

constexpr int kWarmRuns = 31;
constexpr int kColdRuns = 7;

// Drops the file's pages from the page cache, so the next open reads from the disk.
void DropFromCache(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// Bytes of the file now in the page cache.
std::size_t CachedBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return 0;
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(path));
    std::size_t cached = 0;
    if (size > 0) {
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) {
            const long page = ::sysconf(_SC_PAGESIZE);
            std::vector<unsigned char> resident((size + page - 1) / page);
            if (::mincore(map, size, resident.data()) == 0)
                for (unsigned char r : resident) cached += (r & 1) ? page : 0;
            ::munmap(map, size);
        }
    }
    ::close(fd);
    return cached;
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

struct OpenFigures {
    int code = 0;
    double warmMicroseconds = 0;
    double coldMicroseconds = 0;
    std::size_t coldBytesRead = 0;
};

double TimedOpen(const std::string& path, int& code) {
    c3d::modKelvane trial;
    const auto start = std::chrono::steady_clock::now();
    code = trial.OpenC3dFile(path);
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(stop - start).count();
}

OpenFigures MeasureOpen(const std::string& path) {
    OpenFigures f;
    std::vector<double> warm, cold;
    for (int run = 0; run < kWarmRuns; ++run) warm.push_back(TimedOpen(path, f.code));
    for (int run = 0; run < kColdRuns; ++run) {
        DropFromCache(path);
        cold.push_back(TimedOpen(path, f.code));
        f.coldBytesRead = std::max(f.coldBytesRead, CachedBytes(path));
    }
    f.warmMicroseconds = Median(warm);
    f.coldMicroseconds = Median(cold);
    return f;
}

void PrintHeading(const char* first) {
    std::printf("%-40s %11s %11s %5s %10s %10s %12s\n", first, "file bytes", "param bytes", "code", "warm us",
                "cold us", "cold read");
}

void PrintRow(const std::string& what, std::size_t fileBytes, const std::string& paramBytes, const OpenFigures& f) {
    std::printf("%-40s %11zu %11s %5d %10.1f %10.1f %12zu\n", what.c_str(), fileBytes, paramBytes.c_str(), f.code,
                f.warmMicroseconds, f.coldMicroseconds, f.coldBytesRead);
}

samplegen::TrialOptions Options(int frames, int extraParameters) {
    samplegen::TrialOptions o;
    o.frames = frames;
    o.points = 60;
    o.analogChannels = 16;
    o.extraParameters = extraParameters;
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
    std::printf(
        "Walking trials: 60 points, 16 analog channels x 10 samples, reals; median of %d warm and %d cold "
        "opens; cold read = bytes of the file in memory after a cold open\n",
        kWarmRuns, kColdRuns);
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
                 MeasureOpen(file.string()));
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
