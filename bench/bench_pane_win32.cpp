// How long a 300,000-line report takes to appear in the Win32 window's pane:
// the lines written in the window's 1 MB pieces, then painted.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/PaneLines.h"
#include "platform/win32/ReportPane.h"

namespace {

constexpr int kRounds = 5;
constexpr std::size_t kPiece = std::size_t{1} << 20;

double Seconds(const std::chrono::steady_clock::time_point& since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main() {
    const std::vector<std::string> lines = bench::PaneReportLines();
    HWND frame = CreateWindowExW(0, L"STATIC", L"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 800, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    platform::win32::ReportPane pane(frame, 1, RECT{0, 0, 505, 761}, 9);
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        pane.Clear();
        UpdateWindow(pane.Handle());
        std::string pending;
        for (const std::string& line : lines) {
            pending.append(line).append("\r\n");
            if (pending.size() >= kPiece) {
                pane.Append(pending);
                pending.clear();
            }
        }
        pane.Append(pending);
        UpdateWindow(pane.Handle());
        times.push_back(Seconds(start));
    }
    std::sort(times.begin(), times.end());
    std::printf("Win32 pane, %d lines written in 1 MB pieces and painted: %.3f s (median of %d)\n",
                pane.Content().LineCount() - 1, times[kRounds / 2], kRounds);
    DestroyWindow(frame);
    return 0;
}
