#pragma once
// Fitting the design's captions into the design's places. The design font
// (MS Sans Serif) is narrower than the fonts found here, so the window font
// shrinks until the fixed-width labels hold their captions, and button and
// check box captions wrap between words.
#include <QFont>
#include <QString>
#include <utility>
#include <vector>

class QFontMetrics;

namespace app {

// Breaks the caption between words so that each line fits the width; a
// doubled ampersand is measured as the one "&" it shows.
QString WrapCaption(const QString& caption, const QFontMetrics& metrics, int width);

// The font at the design's size, or smaller (FittingPoints), so that every
// (text, width) fits on one line.
QFont FitFont(QFont font, const std::vector<std::pair<QString, int>>& texts);

}  // namespace app
