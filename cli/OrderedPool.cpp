/*
 * Threads claim job numbers from one atomic counter, and a mutex-guarded stream puts the jobs'
 * output back in order. A job writes through its Sink into Write, which passes the bytes on or
 * holds them, and Finish moves the turn to the next job. Each job must finish, or the later ones
 * keep their bytes held.
 */
#include "cli/OrderedPool.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace cli {

namespace {
constexpr std::size_t kPieceSize = 1 << 16;
}

std::jthread StartThread(const std::function<void()>& work) { return std::jthread(work); }

unsigned RunJobs(std::size_t count, unsigned workers, const std::function<bool(std::size_t)>& job,
                 const ThreadStarter& start) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stopped{false};
    const std::function<void()> work = [&] {
        for (std::size_t i; !stopped && (i = next++) < count;)
            if (!job(i)) stopped = true;
    };
    // Never more threads than jobs, and at least the caller: 8 workers for 3 jobs give 3 threads,
    // two of them started here.
    const std::size_t threads = std::min<std::size_t>(std::max(workers, 1u), std::max<std::size_t>(count, 1));
    // Declared after the counter, the flag and work, so that its threads are joined before the
    // things they refer to are destroyed.
    std::vector<std::jthread> pool;
    pool.reserve(threads - 1);
    try {
        while (pool.size() + 1 < threads) pool.push_back(start(work));
    } catch (const std::system_error&) {
        // The threads that started and this one do the work.
    }
    work();
    return static_cast<unsigned>(pool.size() + 1);
}

OrderedOutput::OrderedOutput(std::FILE* stream, std::size_t jobs, bool lineByLine, std::size_t bound)
    : stream_(stream), lineByLine_(lineByLine), bound_(bound), held_(jobs), finished_(jobs, false) {}

void OrderedOutput::PassOn(std::string_view bytes) {
    if (bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) failed_ = true;
    if (lineByLine_ && std::fflush(stream_) != 0) failed_ = true;
}

void OrderedOutput::Write(std::size_t job, std::string_view bytes) {
    std::unique_lock lock(mutex_);
    // When the wait ends, Finish has already passed on what this job held, so the new bytes can go
    // straight to the stream.
    if (job != head_ && held_[job].size() + bytes.size() > bound_) turn_.wait(lock, [&] { return head_ == job; });
    if (job == head_)
        PassOn(bytes);
    else
        held_[job].append(bytes);
}

void OrderedOutput::Finish(std::size_t job) {
    std::lock_guard lock(mutex_);
    finished_[job] = true;
    if (job != head_) return;
    // If job 0 finishes when 1 is done and 2 still runs, the held bytes of 1 and then 2 go out,
    // and the turn stays with 2.
    while (++head_ < finished_.size()) {
        PassOn(held_[head_]);
        std::string().swap(held_[head_]);
        if (!finished_[head_]) break;
    }
    turn_.notify_all();
}

bool OrderedOutput::Failed() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

void OrderedOutput::Sink::WritePiece(std::string_view piece) {
    piece_.append(piece);
    if (piece_.size() >= kPieceSize || output_.lineByLine_) {
        output_.Write(job_, piece_);
        piece_.clear();
    }
}

void OrderedOutput::Sink::Close() {
    if (closed_) return;
    closed_ = true;
    output_.Write(job_, piece_);
    output_.Finish(job_);
}

}  // namespace cli
