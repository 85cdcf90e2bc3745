#pragma once
// The window's design, the same for every toolkit: each control's name,
// caption and place in twips (1/1440 inch) from the top-left corner of the
// client area, and the command each button runs. A doubled ampersand in a
// caption shows as one "&".
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/window/WindowLogic.h"

namespace app {

struct Place {
    int left, top, width, height;
};

inline constexpr int kTwipsPerInch = 1440;
// The client area.
inline constexpr int kDesignWidth = 14355;
inline constexpr int kDesignHeight = 11535;
// The window's font (MS Sans Serif) and the pane's (Courier New, bold).
inline constexpr double kWindowFontPoints = 8.25;
inline constexpr int kPanePoints = 9;
inline constexpr const char* kDesignFont = "MS Sans Serif";

// The window font's size: the design's, or smaller in quarter points (not
// below 6 points) until fits(points) holds. The fonts found in place of the
// design's may be wider, and the fixed-width labels must hold their captions.
double FittingPoints(const std::function<bool(double points)>& fits);
// A label caption's lines: a run of blanks is where it wraps onto its next
// line.
std::vector<std::string> CaptionLines(std::string_view caption);

struct ButtonDesign {
    const char* name;
    const char* caption;
    Place place;
    void (WindowLogic::*command)();
};
// The command column, top to bottom.
std::span<const ButtonDesign> Buttons();

struct LabelDesign {
    int index;  // of the Label1 array
    const char* caption;
    Place place;
};
// Label1 6 explains the tree (its run of blanks is where it wraps onto its
// second line); the others name the box to their right and are right-aligned.
std::span<const LabelDesign> Labels();
inline constexpr int kTreeLabelIndex = 6;

struct BoxDesign {
    const char* name;
    NameBox box;
    Place place;
};
std::span<const BoxDesign> Boxes();

// Line1 by index: the y of each horizontal line from kLineLeft to kLineRight,
// kLinePixels wide in dark cyan (0, 128, 128).
struct LineDesign {
    int index;
    int y;
};
std::span<const LineDesign> Lines();
inline constexpr int kLineLeft = 3420;
inline constexpr int kLineRight = 6720;
inline constexpr int kLinePixels = 3;

inline constexpr Place kTreePlace{60, 480, 3375, 10995};
inline constexpr Place kCheckPlace{3480, 480, 3195, 495};
inline constexpr const char* kCheckCaption = "Also write output to file on your desktop (Kelvane_Output.txt)";
// Label2, one line in bold.
inline constexpr Place kCreditPlace{3480, 10560, 3195, 495};
inline constexpr const char* kCredit = "Kelvane: C3D gait reports";
inline constexpr Place kPanePlace{6720, 60, 7575, 11415};

}  // namespace app
