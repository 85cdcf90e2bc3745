// bench_cli [DATA_FOLDER]: whole-process figures of kelvane-cli, each the
// median of several runs with the files in the page cache and stdout going
// to /dev/null: the start-up alone (--version); the analog and point reports
// of one label of the 173 MB trial; its csv analog table in rows per second;
// and the GCD files of 100 hard-linked copies of the public treadmill trial
// (11,200 new files on every run) on one worker and on eight; the normal data
// of 100 generated control trials on eight workers.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/CliRuns.h"
#include "bench/LargeTrial.h"
#include "tools/sample/WalkingTrial.h"

namespace {

namespace fs = std::filesystem;
using bench::Median;

// 100 names of the trial in a folder of their own: hard links, or copies
// where the temp folder lies on another file system.
std::string TreadmillFolder(const std::string& data) {
    const fs::path source = fs::path(data) / "ezc3d_synth_treadmill60s.c3d";
    const fs::path folder = fs::temp_directory_path() / "kelvane_bench_cli_treadmill100";
    fs::create_directories(folder);
    for (int i = 1; i <= 100; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "trial%03d.c3d", i);
        if (fs::exists(folder / name)) continue;
        std::error_code error;
        fs::create_hard_link(source, folder / name, error);
        if (error) fs::copy_file(source, folder / name);
    }
    return folder.string();
}

// Replacing a file makes ext4 write the new one out at once, which would
// time the disk: each run writes its GCD files afresh.
void RemoveGcdFiles(const std::string& folder) {
    std::vector<fs::path> written;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".gcd") written.push_back(entry.path());
    for (const fs::path& path : written) fs::remove(path);
    ::sync();
}

// Control subjects 1..100 of the trial generator, 10 s each.
std::string ControlsFolder() {
    const fs::path folder = fs::temp_directory_path() / "kelvane_bench_cli_controls100";
    fs::create_directories(folder);
    for (int s = 1; s <= 100; ++s) {
        char name[32];
        std::snprintf(name, sizeof name, "control%03d.c3d", s);
        if (fs::exists(folder / name)) continue;
        samplegen::TrialOptions options;
        options.control = s;
        const std::vector<uint8_t> bytes = samplegen::MakeWalkingTrial(options).Build();
        std::FILE* file = std::fopen((folder / name).string().c_str(), "wb");
        if (!file) continue;
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return folder.string();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string data = argc > 1 ? argv[1] : KELVANE_SHARED_DATA;
    const std::string large = bench::LargeTrialFile();
    constexpr int kRuns = 11;
    constexpr double kAnalogRows = 30000.0 * 10;
    std::printf("kelvane-cli, whole process, median of %d runs, files in the page cache, stdout to /dev/null\n", kRuns);
    const double startUp = Median({"--version"}, kRuns);
    std::printf("  start-up alone, --version                   %8.1f ms\n", startUp * 1e3);
    const double analog = Median({"analog", large, "A64"}, kRuns);
    std::printf("  analog report, one channel, 173 MB trial    %8.1f ms\n", analog * 1e3);
    const double points = Median({"points", large, "M200"}, kRuns);
    std::printf("  point report, one label, 173 MB trial       %8.1f ms\n", points * 1e3);
    const double csv = Median({"csv", "analog", large, "--label", "A64"}, kRuns);
    std::printf("  csv analog, one channel, 173 MB trial       %8.1f ms  %5.2f M rows/s\n", csv * 1e3,
                kAnalogRows / csv / 1e6);

    const std::string folder = TreadmillFolder(data);
    constexpr int kGcdRuns = 3;
    std::printf("gcd on 100 copies of the treadmill trial (11,200 GCD files), median of %d runs\n", kGcdRuns);
    const auto fresh = [&folder] { RemoveGcdFiles(folder); };
    const double one = Median({"gcd", "--quiet", "-j", "1", folder}, kGcdRuns, fresh);
    std::printf("  -j 1                                        %8.2f s\n", one);
    const double eight = Median({"gcd", "--quiet", "-j", "8", folder}, kGcdRuns, fresh);
    std::printf("  -j 8                                        %8.2f s   %.2f x faster than -j 1\n", eight,
                one / eight);

    const std::string controls = ControlsFolder();
    const std::string norms = (fs::temp_directory_path() / "kelvane_bench_cli_norms.csv").string();
    const double normsEight = Median({"norms", "--quiet", "-j", "8", controls, "-o", norms}, kRuns);
    std::printf("norms of 100 generated control trials (10 s each), median of %d runs\n", kRuns);
    std::printf("  -j 8                                        %8.2f s\n", normsEight);
    return 0;
}
