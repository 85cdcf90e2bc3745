#pragma once
// Text laid out once for every back end: one table of character widths (a
// standard sans-serif face) and one 8-bit encoding (Windows-1252, which PDF
// names WinAnsi). A character the encoding lacks is drawn as '?', alike on
// every back end.
#include <string>
#include <string_view>

#include "plot/Canvas.h"

namespace plot {

// Of the em, as the face's metrics give them.
inline constexpr double kAscent = 0.905;
inline constexpr double kDescent = 0.212;

// UTF-8 in, the encoding's bytes out; a byte that starts no valid character gives one '?'.
std::string ToWinAnsi(std::string_view utf8);
// The character a byte of the encoding stands for ('?' for the five codes it leaves free).
char32_t FromWinAnsi(unsigned char code);
// Latin-1 text (the trial's labels and names) as UTF-8.
std::string Latin1ToUtf8(std::string_view latin1);

double TextWidth(std::string_view winAnsi, const Font& font);

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Places the text in the box as aligned (it may run past the box) and returns its width.
double DrawText(Canvas& canvas, const Rect& box, std::string_view utf8, const Font& font, Color colour, HAlign h,
                VAlign v);

}  // namespace plot
