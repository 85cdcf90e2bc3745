#pragma once
// The lines of a 300,000-line report, shaped like the tagged analog report's
// rows, for timing the window panes.
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kPaneLines = 300000;

inline std::vector<std::string> PaneReportLines() {
    std::vector<std::string> lines;
    lines.reserve(kPaneLines);
    char row[96];
    for (int i = 0; i < kPaneLines; ++i) {
        std::snprintf(row, sizeof row, "%s  %03d  %04d  %08.5f  %.8f",
                      i % 10 ? "                 " : "Left  Foot Strike", i / 10 + 1, i + 1, i / 10 * 0.01,
                      (i % 97) * 0.0123456789);
        lines.emplace_back(row);
    }
    return lines;
}

}  // namespace bench
