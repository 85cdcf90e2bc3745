// PlotPictureProbe --write-trial TRIAL.c3d writes the trial whose curves are
// known (two left strides apart, one right stride). PlotPictureProbe --probe
// PICTURE.png reads a picture of the plot window showing that trial's
// LKneeAngles per stride, as the screen showed it: the left thick mean line
// must lie inside the pale band of its strides in the sagittal panel, and the
// right mean line must show. Exits 1 when the picture is missing, smaller than
// the window's canvas, or either is absent.
// PlotPictureProbe --write-norms NORMS.csv writes normal data of that knee's
// flexion; PlotPictureProbe --probe-norms PLAIN.png BANDED.png compares the
// picture without them and with them: the grey band must fill the sagittal
// panel's width in the second only.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "clinic/NormalData.h"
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

// Columns holding a run of the norms' grey (on white) as tall as kMinGreyRun; the grid's
// vertical lines are such columns too, in either picture.
int GreyColumns(const testsupport::PngPixels& image) {
    constexpr int kMinGreyRun = 20;
    int columns = 0;
    for (int x = 0; x < image.Width(); ++x) {
        int run = 0;
        for (int y = 0; y < image.Height() && run < kMinGreyRun; ++y) {
            const testsupport::Rgb p = image.At(x, y);
            const bool grey = std::max({p.R, p.G, p.B}) - std::min({p.R, p.G, p.B}) <= 4 && p.G >= 205 && p.G <= 235;
            run = grey ? run + 1 : 0;
        }
        columns += run >= kMinGreyRun ? 1 : 0;
    }
    return columns;
}

std::unique_ptr<testsupport::PngPixels> ReadPng(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    std::unique_ptr<testsupport::PngPixels> image = testsupport::DecodePng(bytes.str());
    if (!image) std::fprintf(stderr, "%s: no PNG\n", path);
    return image;
}

void WriteFile(const char* path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 3 ? argv[1] : "";
    if (mode == "--write-trial") {
        const std::vector<uint8_t> trial = testsupport::KnownCurveTrial().Build();
        WriteFile(argv[2], std::string(trial.begin(), trial.end()));
        return 0;
    }
    if (mode == "--write-norms") {
        clinic::MeanAndSd knee;
        knee.Mean.fill(20.0f);
        knee.Sd.fill(8.0f);
        WriteFile(argv[2], clinic::NormsCsv({{"KneeAngles", 1, knee, 30, 10}}));
        return 0;
    }
    if (mode == "--probe-norms" && argc == 4) {
        const std::unique_ptr<testsupport::PngPixels> plain = ReadPng(argv[2]), banded = ReadPng(argv[3]);
        if (!plain || !banded) return 1;
        const int before = GreyColumns(*plain), after = GreyColumns(*banded);
        std::printf("columns of the norms' grey: %d without them, %d with them\n", before, after);
        return after - before >= kMinColumns ? 0 : 1;
    }
    if (mode != "--probe" || argc != 3) {
        std::fprintf(stderr,
                     "usage: PlotPictureProbe --write-trial TRIAL.c3d | --write-norms NORMS.csv | --probe PICTURE.png"
                     " | --probe-norms PLAIN.png BANDED.png\n");
        return 2;
    }
    const std::unique_ptr<testsupport::PngPixels> image = ReadPng(argv[2]);
    if (!image) return 1;
    const int inBand = MeanColumns(*image, plot::SideColor(c3d::SideCode::Left), true);
    const int right = MeanColumns(*image, plot::SideColor(c3d::SideCode::Right), false);
    std::printf("%dx%d; the left mean line inside its band in %d columns, the right mean line in %d\n", image->Width(),
                image->Height(), inBand, right);
    return image->Width() >= kMinWidth && image->Height() >= kMinHeight && inBand >= kMinColumns && right >= kMinColumns
               ? 0
               : 1;
}
