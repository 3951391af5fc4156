/*
 * Measures text with font metrics to shorten it with an ellipsis, count the characters that fit,
 * or break it into pieces. The breaking repeats the counting on what is left of the text.
 */
#include "foundation/ElidedText.h"

#include <QFontMetrics>
#include <QSharedPointer>

// Owned here; dies at exit, after QApplication.
ElidedText* ElidedText::getSharedElidedText() {
    static const QSharedPointer<ElidedText> shared(new ElidedText);
    return shared.data();
}

QString ElidedText::getElidedText(const QFont& font, const QString& text, int width) const {
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) < width)
        return text;
    return metrics.elidedText(text, Qt::ElideRight, width);
}

int ElidedText::getFirstLineWidthString(const QFontMetrics& fm, const QString& text, int width) const {
    if (text.isEmpty() || width <= 0)
        return 0;
    if (fm.horizontalAdvance(text) <= width)
        return text.size();
    // Starts from a count that fits even if every glyph is the widest: for width 100 and widest 30
    // that is 3. The loop then adds one character at a time, measuring the whole prefix because
    // neighbouring glyphs can affect its width.
    const int widest = fm.maxWidth();
    int count = widest > 0 ? qMin(width / widest, text.size()) : 0;
    while (count < text.size() && fm.horizontalAdvance(text.left(count + 1)) <= width)
        ++count;
    return count;
}

QString ElidedText::getLimitWidthContent(const QFont& font, const QString& text, int width,
                                         const QString& separator) const {
    const QFontMetrics metrics(font);
    QString joined;
    for (int start = 0; start < text.size();) {
        // No piece is wider than width pixels; a glyph is seldom narrower than half a pixel.
        const QString rest = text.mid(start, qMax(1, width) * 2 + 2);
        // At least one character is taken, so the loop ends even when nothing fits. A cut inside a
        // surrogate pair moves back by one, or forward when the piece would otherwise be empty.
        int count = qMax(1, getFirstLineWidthString(metrics, rest, width));
        // A character outside the BMP stays whole.
        if (count < rest.size() && rest.at(count).isLowSurrogate())
            count += count > 1 ? -1 : 1;
        if (!joined.isEmpty())
            joined += separator;
        joined += rest.left(count);
        start += count;
    }
    return joined;
}
