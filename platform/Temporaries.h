#pragma once
// The named temporary files of the whole-file writes, which an interrupted run
// must not leave behind: while a name is registered, SIGINT or SIGTERM (on
// Windows the console's Ctrl+C, Ctrl+Break or closing) remove it before the
// process ends; on POSIX a later run removes those whose process is gone.
#include <functional>
#include <string>

namespace platform {

// Installs the handlers of SIGINT and SIGTERM: they remove every registered
// temporary file of this process, then end it as the signal does (a shell
// shows status 130 and 143). On Windows the console control handler does the
// same and ends the process with STATUS_CONTROL_C_EXIT, as Ctrl+C does. Once
// per process, before any writer starts.
void RemoveTemporariesOnInterrupt();

// While it lives, the file at path (which may not exist yet) is removed if
// the process is interrupted. Without a free place (more than 256 at once)
// it is only left to the next run.
class TemporaryName {
  public:
    explicit TemporaryName(const std::string& path);
    ~TemporaryName();
    // Runs the call that makes the file exist (an open that creates it, a
    // link), returning its result with errno (on Windows the last error) kept: an interrupt either waits
    // for the call and removes the file, or comes first and the call is never
    // made.
    int Make(const std::function<int()>& call);
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;

  private:
    int slot_ = -1;
};

// POSIX only (a Windows temporary name carries no machine, so a folder on a
// share cannot tell whose process made it):
// this machine's name as temporary names carry it ('/' made '_').
const std::string& TemporaryHost();

// Removes the temporary files in the folder left by runs on this machine
// whose process is gone (killed outright); those of running processes, and
// all made on other machines, stay.
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace platform
