// A trial that changes while a command writes its output: nothing made after
// the change leaves, and the command says so.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "cli/CliCommon.h"
#include "tests/cli/CliRun.h"
#include "tests/support/Fixtures.h"

namespace {

using testsupport::RunCli;

// A stream that shortens the trial the moment its first bytes reach it, as
// another program would between two pieces of the output.
struct ShorteningStream {
    std::string trial;
    std::string bytes;
    bool shortened = false;

    static ssize_t Write(void* cookie, const char* data, std::size_t size) {
        auto& self = *static_cast<ShorteningStream*>(cookie);
        if (!self.shortened) std::filesystem::resize_file(self.trial, 4096);
        self.shortened = true;
        self.bytes.append(data, size);
        return static_cast<ssize_t>(size);
    }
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
    for (const std::vector<std::string>& command : commands) {
        testsupport::TempDir dir;
        ShorteningStream out;
        out.trial = dir.Write("walk.c3d", LongTrial());
        const auto withFile = [&](const std::string& file) {
            std::vector<std::string> args = command;
            args.insert(args.begin() + (command[0] == "csv" ? 2 : 1), file);
            return args;
        };
        const std::string unchanged = RunCli(withFile(out.trial)).out;
        std::FILE* stream = ::fopencookie(&out, "w", {nullptr, &ShorteningStream::Write, nullptr, nullptr});
        ASSERT_TRUE(stream);
        testsupport::TempDir streams;
        cli::Io io;
        io.out = stream;
        io.err = testsupport::OpenStream(streams, "err");
        io.in = testsupport::OpenStream(streams, "in");
        const int status = cli::Dispatch(withFile(out.trial), io);
        std::fclose(stream);
        std::fclose(io.err);
        std::fclose(io.in);
        const std::string err = testsupport::ReadFileBytes((streams.Path() / "err").string());
        EXPECT_EQ(status, 1) << command[0];
        EXPECT_EQ(err, out.trial + ": The file changed while it was being read.\n") << command[0];
        EXPECT_TRUE(out.shortened) << command[0];
        EXPECT_LT(out.bytes.size(), unchanged.size()) << command[0];
        EXPECT_EQ(unchanged.compare(0, out.bytes.size(), out.bytes), 0) << command[0] << ": not the report's start";
    }
}

}  // namespace
