// PlotPictureProbe --write-trial TRIAL.c3d writes the trial whose curves are
// known (two left strides apart, one right stride). PlotPictureProbe --probe
// PICTURE.png reads a picture of the plot window showing that trial's
// LKneeAngles per stride, as the screen showed it: the left thick mean line
// must lie inside the pale band of its strides in the sagittal panel, and the
// right mean line must show. Exits 1 when the picture is missing, smaller than
// the window's canvas, or either is absent.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "plot/Painters.h"
#include "tests/plot/PngPixels.h"

namespace {

constexpr int kMinWidth = 800;
constexpr int kMinHeight = 500;
constexpr int kBandReach = 80;    // pixels above and below the mean searched for the band
constexpr int kMinColumns = 150;  // of one panel's plot width, at least 250

bool Near(testsupport::Rgb pixel, plot::Color colour) {
    return std::abs(pixel.R - colour.R) <= 40 && std::abs(pixel.G - colour.G) <= 40 &&
           std::abs(pixel.B - colour.B) <= 40;
}

// The side's colour thinned on white: its hue, every channel light.
bool Tinted(testsupport::Rgb pixel, plot::Color colour) {
    if (std::min({pixel.R, pixel.G, pixel.B}) < 150) return false;
    return colour.R > colour.G ? testsupport::IsReddish(pixel, 10) : testsupport::IsGreenish(pixel, 10);
}

// Columns holding the side's thick mean line; with band, only those where the
// pale band lies above and below it.
int MeanColumns(const testsupport::PngPixels& image, plot::Color colour, bool band) {
    int columns = 0;
    for (int x = 0; x < image.Width(); ++x) {
        for (int y = kBandReach; y < image.Height() - kBandReach; ++y) {
            if (!Near(image.At(x, y), colour)) continue;
            bool above = !band, below = !band;
            for (int d = 1; d <= kBandReach && !(above && below); ++d) {
                above = above || Tinted(image.At(x, y - d), colour);
                below = below || Tinted(image.At(x, y + d), colour);
            }
            if (above && below) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode == "--write-trial") {
        const std::vector<uint8_t> trial = testsupport::KnownCurveTrial().Build();
        std::ofstream(argv[2], std::ios::binary)
            .write(reinterpret_cast<const char*>(trial.data()), static_cast<std::streamsize>(trial.size()));
        return 0;
    }
    if (mode != "--probe") {
        std::fprintf(stderr, "usage: PlotPictureProbe --write-trial TRIAL.c3d | --probe PICTURE.png\n");
        return 2;
    }
    std::ifstream file(argv[2], std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const std::unique_ptr<testsupport::PngPixels> image = testsupport::DecodePng(bytes.str());
    if (!image) {
        std::fprintf(stderr, "%s: no PNG\n", argv[2]);
        return 1;
    }
    const int inBand = MeanColumns(*image, plot::SideColor(c3d::SideCode::Left), true);
    const int right = MeanColumns(*image, plot::SideColor(c3d::SideCode::Right), false);
    std::printf("%dx%d; the left mean line inside its band in %d columns, the right mean line in %d\n", image->Width(),
                image->Height(), inBand, right);
    return image->Width() >= kMinWidth && image->Height() >= kMinHeight && inBand >= kMinColumns && right >= kMinColumns
               ? 0
               : 1;
}
