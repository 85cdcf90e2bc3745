// How long a 300,000-line report takes to appear in the window's pane: the
// pane alone with the lines already made, and the whole analog data command
// of the window on a trial of 30,000 frames of 10 samples. The text-document
// widget the pane replaced is timed with the same lines for comparison.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/window/frmKelvane.h"
#include "bench/PaneLines.h"
#include "platform/qt/ReportPane.h"

// Three timings run in turn on one thread. The report lines go through a PaneWriter into the
// window's pane, the same text goes into a plain Qt text widget, and then the window loads a
// generated trial and runs its analog data command. The pane and command figures are medians over
// repeated rounds, while the text widget is timed once. Each timed stretch ends by processing
// pending events, so painting still queued is counted.
int main(int argc, char** argv) {
    // Qt chooses its platform plugin while QApplication is constructed, so the variable has to be
    // set before that.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    const std::vector<std::string> lines = bench::PaneReportLines();

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kelvane-bench-pane";
    std::filesystem::create_directories(folder / "Desktop");
    // Set before the window exists, so whatever reads HOME from here on gets the temp folder with
    // its own Desktop.
    setenv("HOME", folder.c_str(), 1);
    app::frmKelvane window;
    window.show();
    platform::qt::ReportPane& pane = *window.findChild<platform::qt::ReportPane*>("txt");
    const double paneSeconds = bench::Median([&] {
        const auto start = std::chrono::steady_clock::now();
        app::PaneWriter sink(window);
        sink.Clear();
        for (const std::string& line : lines) sink.WriteLine(line);
        sink.Flush();
        // repaint() paints at once, where update() would only queue a paint.
        pane.viewport()->repaint();
        QApplication::processEvents();
        return bench::Seconds(start);
    });
    std::printf("pane, %d lines written one by one: %.3f s (median of %d)\n", pane.LineCount() - 1, paneSeconds,
                bench::kPaneRounds);

    QPlainTextEdit document;
    document.resize(505, 761);
    // Without undo history or wrapping, the widget does less work per line.
    document.setUndoRedoEnabled(false);
    document.setLineWrapMode(QPlainTextEdit::NoWrap);
    document.show();
    std::string all;
    // Joined before the clock starts; the conversion to QString is timed.
    for (const std::string& line : lines) all += line + "\r\n";
    const auto start = std::chrono::steady_clock::now();
    document.setPlainText(QString::fromLatin1(all.data(), static_cast<qsizetype>(all.size())));
    document.viewport()->repaint();
    QApplication::processEvents();
    std::printf("text-document widget, the same text set at once: %.3f s\n", bench::Seconds(start));

    const std::string trial = bench::WritePaneTrial(folder);
    window.Form_Load({trial});
    window.findChild<QLineEdit*>("txtAnalogLabel")->setText("EMG1");
    for (const bool toFile : {false, true}) {
        // Switched outside the timed stretch.
        window.findChild<QCheckBox*>("chkOut")->setChecked(toFile);
        const double windowSeconds = bench::Median([&] {
            const auto begin = std::chrono::steady_clock::now();
            window.Logic().cmdShowAnalogData_Click();
            QApplication::processEvents();
            return bench::Seconds(begin);
        });
        std::printf("window, analog data report (%d lines)%s: %.3f s (median of %d)\n", pane.LineCount() - 1,
                    toFile ? " and the output file" : "", windowSeconds, bench::kPaneRounds);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
