#pragma once
// The file view tests' fixture: a file many pages long, each byte telling its
// offset apart, with a last-write time well back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

namespace testsupport {

inline constexpr std::size_t kViewFileSize = 1'300'000;

std::vector<uint8_t> ViewPattern(std::size_t size);
// The pattern's file in the folder; its time is set well back, so that any
// later write changes it.
std::string WriteOldViewFile(const TempDir& dir, const std::vector<uint8_t>& bytes);

}  // namespace testsupport
