#pragma once
// The pixels of a PNG, decoded by the system's own reader (Qt on Linux, GDI+ on Windows).
#include <memory>
#include <string>

#include "tests/plot/PlotFixtures.h"

namespace testsupport {

class PngPixels {
  public:
    virtual ~PngPixels() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual Rgb At(int x, int y) const = 0;
};

// Nothing when the bytes are no PNG.
std::unique_ptr<PngPixels> DecodePng(const std::string& bytes);

}  // namespace testsupport
