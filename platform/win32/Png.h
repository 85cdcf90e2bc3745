#pragma once
// A PNG of 8-bit RGB pixels, rows top to bottom, without compression: the
// image data is zlib's stored blocks, which every reader takes.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::win32 {

std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace platform::win32
