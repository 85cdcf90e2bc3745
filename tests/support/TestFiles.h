#pragma once
// Temporary files for tests: each test writes its fixture bytes to a file of
// its own under a fresh folder that is removed when the test ends. Names and
// paths are UTF-8 on every system.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    std::string Write(const std::string& name, const std::string& bytes) const;

  private:
    std::filesystem::path path_;
};

std::string ReadFileBytes(const std::string& path);
// The lines joined as a report writes them: each ended with CR LF.
std::string CrLfLines(const std::vector<std::string>& lines);
// The names in the folder that a whole-file write gives its temporary files:
// what a write that did not clean up would leave behind.
std::vector<std::string> LeftoverTemporaries(const std::filesystem::path& folder);

}  // namespace testsupport
