// bench_session: whole-process figures of the session report, each the median
// of several runs with the files in the page cache: the report of one
// generated 10 s walk, the session report of five of them, the same with the
// normal data's band and profile page, and one report per trial on five workers.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/CliRuns.h"
#include "tools/sample/WalkingTrial.h"

namespace {

namespace fs = std::filesystem;

// Walks of control subjects 1..5 of the trial generator, 10 s each: one subject's session.
std::vector<std::string> SessionTrials(const fs::path& folder) {
    fs::create_directories(folder);
    std::vector<std::string> paths;
    for (int s = 1; s <= 5; ++s) {
        const fs::path path = folder / ("walk0" + std::to_string(s) + ".c3d");
        paths.push_back(path.string());
        if (fs::exists(path)) continue;
        samplegen::TrialOptions options;
        options.control = s;
        const std::vector<uint8_t> bytes = samplegen::MakeWalkingTrial(options).Build();
        std::FILE* file = std::fopen(path.string().c_str(), "wb");
        if (!file) continue;
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return paths;
}

std::vector<std::string> Joined(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

}  // namespace

int main() {
    constexpr int kRuns = 11;
    const fs::path base = fs::temp_directory_path() / "kelvane_bench_session";
    const std::vector<std::string> trials = SessionTrials(base / "session");
    const std::string out = (base / "report.pdf").string(), norms = (base / "norms.csv").string();
    if (bench::RunSeconds({"norms", "--quiet", (base / "session").string(), "-o", norms}) < 0) return 1;

    std::printf("kelvane-cli report, whole process, median of %d runs, generated 10 s walks (8 strides a side)\n",
                kRuns);
    const double one = bench::Median({"report", trials[0], "-o", out}, kRuns);
    std::printf("  one trial                                   %8.1f ms\n", one * 1e3);
    const double session = bench::Median(Joined({"report"}, Joined(trials, {"-o", out})), kRuns);
    std::printf("  session of 5 trials                         %8.1f ms\n", session * 1e3);
    const double banded = bench::Median(Joined({"report", "--norms", norms}, Joined(trials, {"-o", out})), kRuns);
    std::printf("  session of 5 trials, --norms                %8.1f ms\n", banded * 1e3);
    const double perTrial = bench::Median(
        {"report", "--per-trial", "--quiet", "-j", "5", (base / "session").string(), "-o", (base / "each").string()},
        kRuns);
    std::printf("  --per-trial -j 5, 5 reports                 %8.1f ms\n", perTrial * 1e3);
    return 0;
}
