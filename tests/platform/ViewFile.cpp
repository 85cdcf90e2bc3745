/*
 * Makes the test file's bytes and writes them out under a last-write time about ten years back.
 */
#include "tests/platform/ViewFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/Utf8Path.h"

namespace testsupport {

std::vector<uint8_t> ViewPattern(std::size_t size) {
    std::vector<uint8_t> bytes(size);
    // The i / 251 term keeps the pattern from repeating every 256 bytes: offset 0 gives 0, but
    // offset 256 gives 1793 & 0xFF = 1.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

std::string WriteOldViewFile(const TempDir& dir, const std::vector<uint8_t>& bytes) {
    const std::string path = dir.Write("trial.c3d", bytes);
    std::error_code error;
    std::filesystem::last_write_time(platform::Utf8Path(path),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 10),
                                     error);
    EXPECT_FALSE(error) << error.message();
    return path;
}

}  // namespace testsupport
