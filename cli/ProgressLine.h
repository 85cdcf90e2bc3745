#pragma once
// The line a run over many files keeps updated on a terminal's stderr: files
// done of the total, GCD files written, files refused and the time so far,
// then a summary line. Hidden, it counts and draws nothing.
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

namespace cli {

class ProgressLine {
  public:
    ProgressLine(std::FILE* stream, bool shown, bool countsGcdFiles, std::size_t total);
    void FileDone(int gcdFilesWritten, bool refused);
    // Runs talk (a question on the same terminal) with the line cleared and
    // no update drawn meanwhile.
    void Aside(const std::function<void()>& talk);
    // The summary line in place of the progress line.
    void Finish();

  private:
    std::string Text() const;
    void Draw();

    std::FILE* stream_;
    bool shown_;
    bool countsGcdFiles_;
    std::size_t total_;
    std::size_t done_ = 0;
    std::size_t refused_ = 0;
    long long gcdFiles_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point drawn_{};
    std::mutex mutex_;
};

}  // namespace cli
