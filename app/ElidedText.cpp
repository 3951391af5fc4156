/*
 * Measures text in a given font and shortens it to a pixel width.
 */
#include "app/ElidedText.h"

#include <QFontMetrics>
#include <QSharedPointer>

// Owned here; dies at exit, after QApplication.
ElidedText* ElidedText::getSharedElidedText() {
    static const QSharedPointer<ElidedText> shared(new ElidedText);
    return shared.data();
}

QString ElidedText::getElidedText(const QFont& font, const QString& text, int width) const {
    const QFontMetrics metrics(font);
    // A text exactly as wide as width still passes through elidedText.
    if (metrics.horizontalAdvance(text) < width)
        return text;
    return metrics.elidedText(text, Qt::ElideRight, width);
}
