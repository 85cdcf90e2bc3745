// A trial that changes while a command writes its output: nothing made after
// the change leaves, and the command says so.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <thread>
#endif

#include "cli/CliCommon.h"
#include "platform/Utf8Path.h"
#include "tests/cli/CliRun.h"
#include "tests/support/CutShort.h"
#include "tests/support/Fixtures.h"

namespace {

using testsupport::RunCli;

// A stream that changes the trial the moment its first bytes reach it, as
// another program would between two pieces of the output, and keeps every
// byte. On Linux a stream of the C library's own; on Windows a pipe, whose
// writer waits while the reader makes the change.
class ChangingStream {
  public:
    explicit ChangingStream(std::function<bool()> change) : change_(std::move(change)) {
#ifdef _WIN32
        int ends[2];
        if (::_pipe(ends, 1 << 16, _O_BINARY) != 0) return;
        stream_ = ::_fdopen(ends[1], "wb");
        reader_ = std::thread([this, from = ends[0]] {
            char buffer[65536];
            for (int n; (n = ::_read(from, buffer, sizeof buffer)) > 0;) Take(buffer, static_cast<std::size_t>(n));
            ::_close(from);
        });
#else
        stream_ = ::fopencookie(this, "w", {nullptr, &ChangingStream::Write, nullptr, nullptr});
#endif
    }
    std::FILE* Stream() const { return stream_; }
    // Closes the stream; then the bytes and whether the change was made are known.
    void Close() {
        if (stream_) std::fclose(stream_);
#ifdef _WIN32
        if (reader_.joinable()) reader_.join();
#endif
    }
    const std::string& Bytes() const { return bytes_; }
    bool Changed() const { return changed_; }

  private:
    void Take(const char* data, std::size_t size) {
        if (!asked_) changed_ = change_();
        asked_ = true;
        bytes_.append(data, size);
    }
#ifdef _WIN32
    std::thread reader_;
#else
    static ssize_t Write(void* cookie, const char* data, std::size_t size) {
        static_cast<ChangingStream*>(cookie)->Take(data, size);
        return static_cast<ssize_t>(size);
    }
#endif
    std::function<bool()> change_;
    std::FILE* stream_ = nullptr;
    std::string bytes_;
    bool asked_ = false;
    bool changed_ = false;
};

// 30,000 frames whose points are never zero: a report of more than 1 MB, many pieces.
std::vector<uint8_t> LongTrial() {
    c3dwriter::C3dWriter w = testsupport::SmallTrial();
    w.frameCount = 30000;
    w.points.assign(static_cast<std::size_t>(w.frameCount) * 3 * 4, 0.0f);
    for (std::size_t i = 0; i < w.points.size(); ++i) w.points[i] = 1.0f + static_cast<float>(i % 997);
    return w.Build();
}

TEST(CliChangedFile, NothingMadeAfterTheChangeLeaves) {
    const std::vector<std::vector<std::string>> commands = {
        {"points", "LHEE"}, {"csv", "points", "--label", "LHEE", "-j", "1"}, {"csv", "points", "--label", "LHEE"}};
    // Cut short (where a program can do that to a mapped file: see
    // CutShortFromOutside), or written to, which every system allows.
    const struct {
        const char* name;
        bool (*change)(const std::string& trial);
    } changes[] = {
        {"cut short", [](const std::string& trial) { return testsupport::CutShortFromOutside(trial, 4096); }},
        {"lengthened",
         [](const std::string& trial) {
             return static_cast<bool>(std::ofstream(platform::Utf8Path(trial), std::ios::binary | std::ios::app)
                                      << "more");
         }},
    };
    for (const auto& change : changes) {
        for (const std::vector<std::string>& command : commands) {
            testsupport::TempDir dir;
            const std::string trial = dir.Write("walk.c3d", LongTrial());
            const auto withFile = [&](const std::string& file) {
                std::vector<std::string> args = command;
                args.insert(args.begin() + (command[0] == "csv" ? 2 : 1), file);
                return args;
            };
            const std::string unchanged = RunCli(withFile(trial)).out;
            ChangingStream out([&] { return change.change(trial); });
            ASSERT_TRUE(out.Stream());
            testsupport::TempDir streams;
            cli::Io io;
            io.out = out.Stream();
            io.err = testsupport::OpenStream(streams, "err");
            io.in = testsupport::OpenStream(streams, "in");
            const int status = cli::Dispatch(withFile(trial), io);
            out.Close();
            std::fclose(io.err);
            std::fclose(io.in);
            if (!out.Changed()) {
                // Only cutting a mapped file short can be beyond what the system allows.
                ASSERT_EQ(std::string(change.name), "cut short") << command[0];
                continue;
            }
            const std::string err = testsupport::ReadFileBytes((streams.Path() / "err").string());
            const std::string what = std::string(change.name) + ", " + command[0];
            EXPECT_EQ(status, 1) << what;
            EXPECT_EQ(err, trial + ": The file changed while it was being read.\n") << what;
            EXPECT_LT(out.Bytes().size(), unchanged.size()) << what;
            EXPECT_EQ(unchanged.compare(0, out.Bytes().size(), out.Bytes()), 0) << what << ": not the report's start";
        }
    }
}

}  // namespace
