/*
 * Decides at start-up whether the program goes on or ends in favour of another copy of itself.
 * CheckDependencies works out the paths from the program's own file name, and that name selects
 * the role: a repair copy overwrites the program and starts it, any other name writes the missing
 * files. When files were written, HandOver makes and starts the repair copy, which in turn starts
 * the program again. An environment variable passed to each started program keeps this round from
 * repeating.
 */
#include "startup/modAllPurpose.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "startup/EmbeddedResources.h"
#include "startup/modResourceFile.h"
#include "startup/modWindowsFileInfo.h"
#include "text/Strings.h"

namespace startup {
namespace {

constexpr char kSeparator = platform::kPathSeparator;

bool EndsWithIgnoringCase(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && text::Upper(s.substr(s.size() - suffix.size())) == text::Upper(suffix);
}

double WaitScale() {
    const char* setting = std::getenv("KELVANE_WAIT_SCALE");
    if (!setting) return 1;
    char* end = nullptr;
    const double scale = std::strtod(setting, &end);
    // The whole text must be a finite number of at least 0: "0.5" halves the waits and "0" removes
    // them, while "2x", "-1" and "inf" count as 1.
    return (end != setting && *end == '\0' && std::isfinite(scale) && scale >= 0) ? scale : 1;
}

void Wait(long long milliseconds) {
    platform::SleepMilliseconds(std::llround(static_cast<double>(milliseconds) * WaitScale()));
}

bool HandedOverBefore() {
    const char* setting = std::getenv(kHandedOverVariable);
    return setting && std::string_view(setting) == "1";
}

// The program's own arguments travel along, so that a file named at the very
// first start is still opened once the hand-over is done.
bool StartHandedOver(const std::string& program, const std::vector<std::string>& arguments) {
    return platform::StartProgram(program, arguments, {std::string(kHandedOverVariable) + "=1"});
}

// Up to kRepairAttempts attempts, kRetryWaitMs apart.
bool Retry(const std::function<bool()>& attempt) {
    for (int n = 1; n <= kRepairAttempts; ++n) {
        if (attempt()) return true;
        // There is no wait after the last attempt, so 13 attempts take 12 waits, 60 seconds at
        // scale 1.
        if (n < kRepairAttempts) Wait(kRetryWaitMs);
    }
    return false;
}

// The repair copy: replace the program file with itself and start it.
bool RunRepairCopy(const StartupPaths& paths, const std::vector<std::string>& arguments,
                   const PlainMessage& showMessage) {
    Wait(kRepairCopyStartWaitMs);
    const std::string self = paths.folder + paths.programName;
    // Copying is retried because the program file may still be in use by the instance that is
    // ending.
    if (!Retry([&] { return platform::CopyFileAtomically(self, paths.programToRepair); }))
        showMessage("Error copying program file.");
    else if (!Retry([&] { return StartHandedOver(paths.programToRepair, arguments); }))
        showMessage("Error running main program file.");
    // False on success and failure alike, since the repair copy must not go on to load as the
    // normal program.
    return false;
}

// Copies the program to the repair copy with its last-write time 0.01 day
// back and starts it. False when the copy could not be made or started.
bool HandOver(const StartupPaths& paths, const std::vector<std::string>& arguments) {
    if (!platform::CopyFileAtomically(paths.folder + paths.programName, paths.repairCopy)) return false;
    Wait(kHandOverCopyWaitMs);
    double creation = 0, lastAccess = 0, lastWrite = 0;
    // SetFileTimes takes all three times, so they are read first and the other two are put back as
    // they were.
    GetFileTimes(paths.repairCopy, creation, lastAccess, lastWrite, true);
    SetFileTimes(paths.repairCopy, creation, lastAccess, lastWrite - kLastWriteStepBackDays, true);
    Wait(kHandOverStartWaitMs);
    return StartHandedOver(paths.repairCopy, arguments);
}

// The normal program: write what is missing, never replacing what exists.
bool EnsureDependencies(const StartupPaths& paths, const std::vector<std::string>& arguments) {
    // Clears away the copy left by an earlier hand-over; if it cannot be deleted yet, it stays
    // until a later start.
    DeleteFileQuietly(paths.repairCopy);
    if (!FolderExists(paths.dependencies)) {
        platform::MakeFolder(paths.dependencies);
    }
    bool written = false;
    bool complete = true;
    const auto ensure = [&](const std::string& folder, const std::string& name, std::string_view type) {
        if (FileExists(folder + name)) return;
        written = true;
        ExtractResourceToFile(folder, name, type, false);
        // Success is judged by whether the file now exists, and one failure keeps complete false
        // for good.
        complete = complete && FileExists(folder + name);
    };
    ensure(paths.folder, paths.manifestName, "Manifest");
    for (const auto name : DependencyFileNames()) ensure(paths.dependencies, std::string(name), "Dependencies");
    if (!written) return true;
    // An unwritable folder or a missing resource would fail again after a
    // restart, and a second hand-over could repeat forever: go on instead.
    if (!complete || HandedOverBefore()) return true;
    // A started repair copy means this instance must end, hence the negation. If the hand-over
    // failed, the program goes on.
    return !HandOver(paths, arguments);
}

}  // namespace

StartupPaths MakeStartupPaths(std::string_view programFile, std::string_view extension) {
    StartupPaths paths;
    const auto slash = programFile.find_last_of(kSeparator);
    // A bare file name without a separator is taken to lie in the current folder.
    paths.folder =
        slash == std::string_view::npos ? std::string(".") + kSeparator : std::string(programFile.substr(0, slash + 1));
    std::string name(programFile.substr(slash == std::string_view::npos ? 0 : slash + 1));
    if (!EndsWithIgnoringCase(name, extension)) name += extension;
    paths.programName = name;
    paths.marker = paths.folder + name + ".manifest1";
    paths.manifestName = name + ".manifest";
    paths.dependencies = paths.folder + "Dependencies" + kSeparator;
    // Cutting by length is right in any letter case, because the name is known to end in the
    // extension by now.
    const std::string stem = name.substr(0, name.size() - extension.size());
    paths.repairCopy = paths.folder + stem + "_Fix" + std::string(extension);
    paths.isRepairCopy = EndsWithIgnoringCase(name, std::string("_fix") + std::string(extension));
    // The 4 characters taken off are "_fix": with the extension ".exe", Kelvane_Fix.exe has the
    // stem Kelvane_Fix and repairs Kelvane.exe.
    if (paths.isRepairCopy)
        paths.programToRepair = paths.folder + stem.substr(0, stem.size() - 4) + std::string(extension);
    return paths;
}

bool CheckDependencies(const PlainMessage& showMessage, const std::vector<std::string>& arguments) {
    const std::string program = platform::ProgramFilePath();
    if (program.empty()) return true;
    const StartupPaths paths = MakeStartupPaths(program);
    // Tested before the role, so a marker stops a repair copy too, but only one that bears the
    // repair copy's own name.
    if (FileExists(paths.marker)) return true;
    if (paths.isRepairCopy) return RunRepairCopy(paths, arguments, showMessage);
    return EnsureDependencies(paths, arguments);
}

bool FileExists(const std::string& path) { return platform::EntryAt(path, true) == platform::Entry::File; }

bool FolderExists(const std::string& path) {
    std::string folder = path;
    if (!folder.empty() && folder.back() == kSeparator) folder.pop_back();
    return platform::EntryAt(folder, true) == platform::Entry::Folder;
}

void DeleteFileQuietly(const std::string& path) { platform::RemoveFile(path); }

}  // namespace startup
