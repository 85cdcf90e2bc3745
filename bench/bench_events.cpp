// bench_events [DATA_FOLDER]: how close the events found from a trial's
// markers and force plates come to the events its writer stored. For every
// public trial with stored strikes and offs (read by the writers'
// conventions) and with heel and toe markers, and for the generated walk
// (whose plate lies under one left stance): each stored event matched with the
// found event of the same foot and kind nearest to it (within 0.25 s), and per
// method and kind the events matched, the mean difference found - stored and
// the mean and largest distance, in frames. The markers' figures come twice:
// without and with the constant offsets the method applies.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "c3d/events/EventChoice.h"
#include "c3d/events/FoundEvents.h"
#include "c3d/modKelvane.h"
#include "tools/sample/WalkingTrial.h"

namespace {

constexpr double kMatchSeconds = 0.25;

struct Figures {
    int stored = 0, matched = 0;
    double sum = 0, sumAbs = 0, maxAbs = 0, sumSeconds = 0;
    void Add(double frames, double seconds) {
        ++matched;
        sum += frames;
        sumSeconds += seconds;
        sumAbs += std::fabs(frames);
        maxAbs = std::max(maxAbs, std::fabs(frames));
    }
};

using Table = std::map<std::string, Figures>;  // "method kind"

std::vector<c3d::GaitEvent> StoredStrikesAndOffs(c3d::modKelvane& trial) {
    c3d::EventChoice any;
    any.Method = c3d::EventMethod::AnyWriter;
    c3d::ApplyEventChoice(trial, any);
    const auto& listed = trial.Trial().Events.SidedStrikeOffEvents;
    return {listed.begin(), listed.end()};
}

void Compare(const std::vector<c3d::GaitEvent>& stored, const std::vector<c3d::FoundEvent>& found, float frameSeconds,
             const std::string& method, Table& table, bool onlyMatched) {
    for (const c3d::GaitEvent& s : stored) {
        const c3d::FoundEvent* best = nullptr;
        for (const c3d::FoundEvent& f : found)
            if (f.Event.Side == s.Side && f.Event.Type == s.Type && std::fabs(f.Event.Time - s.Time) <= kMatchSeconds &&
                (!best || std::fabs(f.Event.Time - s.Time) < std::fabs(best->Event.Time - s.Time)))
                best = &f;
        // A plate sees only the contacts on it: its figures count the stored events it matched.
        if (onlyMatched && !best) continue;
        Figures& row = table[method + (s.Type == c3d::EventTypeCode::FootStrike ? " strike" : " off")];
        ++row.stored;
        const double d = best ? static_cast<double>(best->Event.Time - s.Time) : 0.0;
        if (best) row.Add(d / static_cast<double>(frameSeconds), d);
    }
}

void PrintTable(const char* title, const Table& table) {
    std::printf("%s\n%-24s %7s %8s %14s %10s %10s %10s\n", title, "method, kind", "stored", "matched", "mean (frames)",
                "mean |d|", "max |d|", "mean (ms)");
    for (const auto& [name, f] : table)
        std::printf("%-24s %7d %8d %14.2f %10.2f %10.2f %10.1f\n", name.c_str(), f.stored, f.matched,
                    f.matched ? f.sum / f.matched : 0.0, f.matched ? f.sumAbs / f.matched : 0.0, f.maxAbs,
                    f.matched ? 1000 * f.sumSeconds / f.matched : 0.0);
    std::printf("\n");
}

void Measure(const std::string& path, const std::string& name, Table& before, Table& after, Table& plates) {
    c3d::modKelvane trial;
    if (trial.OpenC3dFile(path) != c3d::kOpenOk) return;
    const std::vector<c3d::GaitEvent> stored = StoredStrikesAndOffs(trial);
    const std::optional<c3d::FootMarkers> markers = c3d::ChooseFootMarkers(trial, {});
    if (stored.empty() || !markers) return;
    const float frame = trial.Header().TimeBetweenFrames;
    const bool pelvis = !markers->Pelvis.empty();
    const std::string method = pelvis ? "markers, pelvis" : "markers, feet";
    const std::vector<c3d::FoundEvent> raw = c3d::EventsFromMarkers(trial, *markers, {});
    Table own;
    Compare(stored, raw, frame, method, own, false);
    Compare(stored, raw, frame, method, before, false);
    Compare(stored, c3d::EventsFromMarkers(trial, *markers, c3d::MeasuredMarkerOffsets(pelvis)), frame, method, after,
            false);
    Compare(stored, c3d::EventsFromPlates(trial, markers, 20.0f), frame, "plates", plates, true);
    PrintTable(name.c_str(), own);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : KELVANE_SHARED_DATA;
    Table before, after, plates;
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".c3d") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) Measure(file.string(), file.filename().string(), before, after, plates);

    const std::filesystem::path walk = std::filesystem::temp_directory_path() / "bench_events_walk.c3d";
    {
        const std::vector<uint8_t> bytes = samplegen::MakeWalkingTrial({}).Build();
        std::FILE* out = std::fopen(walk.string().c_str(), "wb");
        if (out) {
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
    }
    Measure(walk.string(), "generated walk (make_trial)", before, after, plates);
    std::filesystem::remove(walk);

    PrintTable("All trials, markers without offsets:", before);
    for (bool pelvis : {true, false}) {
        const c3d::MarkerOffsets o = c3d::MeasuredMarkerOffsets(pelvis);
        std::printf("Offsets applied, %s: strike %+.3f s, off %+.3f s\n", pelvis ? "pelvis" : "feet",
                    static_cast<double>(o.Strike), static_cast<double>(o.Off));
    }
    PrintTable("All trials, markers with the offsets:", after);
    PrintTable("All trials, force plates (the stored events a plate saw):", plates);
    return 0;
}
