#pragma once
// A temporary folder laid out for a start-up run: a copy of a program file
// under a chosen name, and files beside it.
#include <cstdint>
#include <map>
#include <string>

#include "tests/support/TestFiles.h"

namespace startuptest {

// Relative path -> content, or one of the tokens below.
using Files = std::map<std::string, std::string>;
inline const std::string kProgram = "<the program file>";
inline const std::string kResource = "<the embedded resource of this file>";

// Every dependency file under Dependencies/, each with the content.
Files DependencyFiles(const std::string& content);
Files Join(Files a, const Files& b);

class StartupFolder {
  public:
    explicit StartupFolder(std::string programFile);
    // Writes the files; kProgram is the program file's bytes, executable.
    void Lay(const Files& files) const;
    // Every file under the folder; a content that is the program file's bytes
    // reads as kProgram, one that is its own embedded resource as kResource.
    Files Read() const;
    std::string Path(const std::string& relative) const;
    // Last-write time in nanoseconds since 1970.
    int64_t LastWriteNs(const std::string& relative) const;

  private:
    testsupport::TempDir dir_;
    std::string programFile_;
};

}  // namespace startuptest
