#pragma once
// Jobs run on several threads while their output leaves in job order, byte
// for byte what one thread running them in turn would write.
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "text/ReportSink.h"

namespace cli {

// Starts a thread running work, or throws std::system_error when the system
// has none to give (too little memory, a limit on threads).
using ThreadStarter = std::function<std::jthread(const std::function<void()>& work)>;
std::jthread StartThread(const std::function<void()>& work);

// Runs job(i) for every i below count on up to `workers` threads, the calling
// thread among them, starting the jobs in index order; once a job returns
// false no further job starts (those running finish). When a thread cannot be
// started the run goes on with those that did. Returns how many threads
// worked.
unsigned RunJobs(std::size_t count, unsigned workers, const std::function<bool(std::size_t)>& job,
                 const ThreadStarter& start = StartThread);

// The stream shared by the jobs. The first unfinished job writes straight
// through; a later job keeps its bytes until its turn, and once it holds more
// than `bound` bytes it waits for that turn, so memory stays bounded however
// long its report is.
class OrderedOutput {
  public:
    // lineByLine: every line leaves at once and the stream is flushed, so that
    // the lines come before a question that follows them.
    OrderedOutput(std::FILE* stream, std::size_t jobs, bool lineByLine, std::size_t bound = std::size_t{8} << 20);
    void Write(std::size_t job, std::string_view bytes);
    // The job has written everything; the jobs after it may pass on theirs.
    void Finish(std::size_t job);
    bool Failed() const;

    // A job's report sink: lines gathered into pieces on their way to Write.
    class Sink final : public text::ReportSink {
      public:
        Sink(OrderedOutput& output, std::size_t job) : output_(output), job_(job) {}
        ~Sink() override { Close(); }
        void WritePiece(std::string_view piece) override;
        // Passes the rest on and finishes the job.
        void Close();

      private:
        OrderedOutput& output_;
        std::size_t job_;
        std::string piece_;
        bool closed_ = false;
    };

  private:
    void PassOn(std::string_view bytes);

    std::FILE* stream_;
    bool lineByLine_;
    std::size_t bound_;
    mutable std::mutex mutex_;
    std::condition_variable turn_;
    std::vector<std::string> held_;
    std::vector<bool> finished_;
    std::size_t head_ = 0;
    bool failed_ = false;
};

}  // namespace cli
