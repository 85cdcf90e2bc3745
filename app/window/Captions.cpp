/*
 * Measures captions with Qt font metrics, so that WrapCaption can break them at blanks and FitFont
 * can shrink the font through FittingPoints until each text fits its width.
 */
#include "app/window/Captions.h"

#include <QFontMetrics>
#include <QStringList>

#include "app/window/WindowDesign.h"

namespace app {

namespace {
int ShownWidth(const QFontMetrics& metrics, QString text) { return metrics.horizontalAdvance(text.replace("&&", "&")); }
}  // namespace

QString WrapCaption(const QString& caption, const QFontMetrics& metrics, int width) {
    QStringList lines;
    for (const QString& word : caption.split(' ', Qt::SkipEmptyParts)) {
        // A word wider than the width still gets a line of its own and overflows, since words are
        // never split.
        if (!lines.isEmpty() && ShownWidth(metrics, lines.back() + ' ' + word) <= width)
            lines.back() += ' ' + word;
        else
            lines.push_back(word);
    }
    return lines.join('\n');
}

QFont FitFont(QFont font, const std::vector<std::pair<QString, int>>& texts) {
    font.setPointSizeF(FittingPoints([&](double points) {
        // Metrics belong to one size, so each size tried needs its own.
        QFont sized = font;
        sized.setPointSizeF(points);
        const QFontMetrics metrics(sized);
        for (const auto& [text, width] : texts)
            if (ShownWidth(metrics, text) > width) return false;
        return true;
    }));
    return font;
}

}  // namespace app
