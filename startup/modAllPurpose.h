#pragma once
// Start-up self-configuration: before the window loads, the program makes
// sure that the files it carries lie beside it, and when it had to write any,
// hands over once to a repair copy of itself, which replaces the program file
// and starts it again.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ProgramFile.h"

namespace startup {

// Waits of the start-up, in milliseconds; the environment setting
// KELVANE_WAIT_SCALE (a factor, default 1) scales every one of them.
inline constexpr long long kRepairCopyStartWaitMs = 5000;  // lets the handing-over instance end
inline constexpr long long kRetryWaitMs = 5000;            // between attempts of the repair copy
inline constexpr int kRepairAttempts = 13;
inline constexpr long long kHandOverCopyWaitMs = 5000;
inline constexpr long long kHandOverStartWaitMs = 1000;
// The repair copy's last-write time is moved this many days (864 s) back.
inline constexpr double kLastWriteStepBackDays = 0.01;

// Set to "1" in the environment of every program started by the hand-over or
// the repair copy: a start that finds it never hands over again.
inline constexpr const char* kHandedOverVariable = "KELVANE_HANDED_OVER";

// The names beside the program. E is the program file's name with the
// platform's program extension appended unless it already ends in it (any
// letter case).
struct StartupPaths {
    std::string folder;           // P, ending in the path separator
    std::string programName;      // E
    std::string marker;           // P + E + ".manifest1": switches the check off
    std::string manifestName;     // E + ".manifest", written into P
    std::string dependencies;     // P + "Dependencies" + separator
    std::string repairCopy;       // P + E less the extension + "_Fix" + extension
    bool isRepairCopy = false;    // E, lower-cased, ends in "_fix" + extension
    std::string programToRepair;  // for the repair copy: P + E less "_fix" and the extension + extension
};

StartupPaths MakeStartupPaths(std::string_view programFile, std::string_view extension = platform::kProgramExtension);

// Shows a plain message box (OK button, title "Kelvane") and returns when it is closed.
using PlainMessage = std::function<void(std::string_view message)>;

// True: go on with the start. False: end the program now (a repair copy has
// been started, or this is the repair copy and it has done its work). The
// repair copy's two failure messages are shown through showMessage. The
// program's arguments are passed on to every program it starts.
bool CheckDependencies(const PlainMessage& showMessage, const std::vector<std::string>& arguments = {});

// True when the path names an existing entry that is not a folder; any error gives False.
bool FileExists(const std::string& path);
// One trailing separator is removed; True when the path names an existing folder.
bool FolderExists(const std::string& path);
// Deletes the file; every error (missing, a folder, in use) is ignored.
void DeleteFileQuietly(const std::string& path);

}  // namespace startup
