#include "app/window/Captions.h"

#include <QFontMetrics>
#include <QStringList>

namespace app {

namespace {
constexpr double kSmallestPoints = 6;
constexpr double kStepPoints = 0.25;

int ShownWidth(const QFontMetrics& metrics, QString text) { return metrics.horizontalAdvance(text.replace("&&", "&")); }
}  // namespace

QString WrapCaption(const QString& caption, const QFontMetrics& metrics, int width) {
    QStringList lines;
    for (const QString& word : caption.split(' ', Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && ShownWidth(metrics, lines.back() + ' ' + word) <= width)
            lines.back() += ' ' + word;
        else
            lines.push_back(word);
    }
    return lines.join('\n');
}

QFont FitFont(QFont font, const std::vector<std::pair<QString, int>>& texts) {
    for (double points = font.pointSizeF(); points > kSmallestPoints; points -= kStepPoints) {
        font.setPointSizeF(points);
        const QFontMetrics metrics(font);
        bool fits = true;
        for (const auto& [text, width] : texts) fits = fits && ShownWidth(metrics, text) <= width;
        if (fits) return font;
    }
    font.setPointSizeF(kSmallestPoints);
    return font;
}

}  // namespace app
