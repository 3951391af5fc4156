/*
 * Cuts text after each end mark, one mark per sentence, so "Really?!" gives "Really?" and "!".
 */
#include "translation/SentenceSplitter.h"

bool isCharIn(wchar_t c) {
    switch (c) {
    case L'.':
    case L'?':
    case L'!':
    case 0x3002:
    case 0xFF1F:
    case 0xFF01:
        return true;
    default:
        return false;
    }
}

void spiltWithSpChar(QString text, QVector<QString>& sentences, QVector<ParaInfo>& places) {
    QString piece;
    ParaInfo place;
    int k = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() == 0 || c == QLatin1Char('\n'))
            continue;
        piece.append(c);
        if (!isCharIn(static_cast<wchar_t>(c.unicode())))
            continue;
        // The end is the mark's own position. In "Hi.\nYo" the first place is 0 to 2 and the next
        // starts at 3, on the line feed.
        place.end = i;
        place.index = k++;
        sentences.append(piece);
        places.append(place);
        piece.clear();
        place.start = i + 1;
    }
    if (piece.isEmpty())
        return;
    // An unfinished tail ends at the text's length instead: 3 to 6 there.
    place.end = text.size();
    place.index = k;
    sentences.append(piece);
    places.append(place);
}
