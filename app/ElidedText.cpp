#include "app/ElidedText.h"

#include <QFontMetrics>

ElidedText* ElidedText::getSharedElidedText() {
    static ElidedText shared;
    return &shared;
}

QString ElidedText::getElidedText(const QFont& font, const QString& text, int width) const {
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) < width)
        return text;
    return metrics.elidedText(text, Qt::ElideRight, width);
}
