// How long a 300,000-line report takes to appear in the Win32 window's pane:
// the pane alone with the lines already made, written through the window's
// pane writer and painted, and the whole analog data command of the window
// on a trial of 30,000 frames of 10 samples. Run under Wine with a display.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/window/win32/MainWindow.h"
#include "bench/PaneLines.h"

int main() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const std::vector<std::string> lines = bench::PaneReportLines();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kelvane-bench-pane";
    std::filesystem::create_directories(folder);
    const std::string trial = bench::WritePaneTrial(folder);

    app::win32::MainWindow window;
    window.Form_Load({});
    HWND pane = window.Pane().Handle();
    const double paneSeconds = bench::Median([&] {
        const auto start = std::chrono::steady_clock::now();
        app::PaneWriter sink(window);
        sink.Clear();
        for (const std::string& line : lines) sink.WriteLine(line);
        sink.Flush();
        UpdateWindow(pane);
        return bench::Seconds(start);
    });
    std::printf("Win32 pane, %d lines written one by one: %.3f s (median of %d)\n",
                window.Pane().Content().LineCount() - 1, paneSeconds, bench::kPaneRounds);

    window.Logic().LoadC3dFile(trial);
    window.SetBoxText(app::NameBox::AnalogLabel, "EMG1");
    window.Logic().SetWriteToFile(false);
    const double windowSeconds = bench::Median([&] {
        const auto start = std::chrono::steady_clock::now();
        window.Logic().cmdShowAnalogData_Click();
        UpdateWindow(pane);
        return bench::Seconds(start);
    });
    std::printf("Win32 window, analog data report (%d lines): %.3f s (median of %d)\n",
                window.Pane().Content().LineCount() - 1, windowSeconds, bench::kPaneRounds);
    window.Logic().Form_Unload();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
