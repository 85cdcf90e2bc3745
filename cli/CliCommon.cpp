#include "cli/CliCommon.h"

#include <array>
#include <vector>

#include "text/Version.h"

namespace cli {

std::span<const Command> AllCommands() {
    static const std::vector<Command> all = [] {
        std::vector<Command> commands;
        for (auto group : {HeaderCommands(), ListingCommands(), GaitCommands()})
            commands.insert(commands.end(), group.begin(), group.end());
        return commands;
    }();
    return all;
}

int OpenExitStatus(c3d::OpenResult result) { return result == c3d::kOpenOk ? kExitOk : kExitOpenFailedBase + result; }

int OpenTrial(c3d::modKelvane& trial, const std::string& path, Io& io) {
    const c3d::OpenResult code = trial.OpenC3dFile(path);
    if (code != c3d::kOpenOk) std::fprintf(io.err, "%s\n", c3d::OpenResultMessage(code));
    return OpenExitStatus(code);
}

int RunFileReport(Args args, std::size_t extraArgs, Io& io,
                  const std::function<int(const c3d::modKelvane&, Args, text::ReportSink&, Io&)>& report) {
    if (args.size() != 1 + extraArgs) return kExitUsage;
    c3d::modKelvane trial;
    if (const int status = OpenTrial(trial, args[0], io); status != kExitOk) return status;
    text::StreamSink sink(io.out);
    const int status = report(trial, args.subspan(1), sink, io);
    if (!sink.Flush()) {
        std::fprintf(io.err, "Could not write the report.\n");
        return kExitNotWritten;
    }
    return status;
}

void PrintUsage(std::FILE* stream) {
    std::fprintf(stream, "Usage: kelvane-cli COMMAND ARGUMENTS\nCommands:\n");
    for (const Command& c : AllCommands())
        std::fprintf(stream, "  %.*s %.*s\n", static_cast<int>(c.name.size()), c.name.data(),
                     static_cast<int>(c.usage.size()), c.usage.data());
}

int Dispatch(Args args, Io& io) {
    if (args.size() == 1 && args[0] == "--version") {
        std::fprintf(io.out, "kelvane-cli %s\n", text::kProgramVersion);
        return kExitOk;
    }
    if (!args.empty()) {
        for (const Command& c : AllCommands()) {
            if (c.name != args[0]) continue;
            const int status = c.run(args.subspan(1), io);
            if (status == kExitUsage) PrintUsage(io.err);
            return status;
        }
    }
    PrintUsage(io.err);
    return kExitUsage;
}

}  // namespace cli
