/*
 * Draws a suggestion row in two passes at the same place: the whole line first, then the text that
 * wordOf cuts from its start. The second pass covers the first exactly because both use the same
 * font, rectangle and flags and the word is a prefix of the line.
 */
#include "app/ListNormalItemDelegate.h"

#include <QPainter>

namespace {
const QString kGap = QStringLiteral("   ");
const QPoint kTextOffset(13, 4);
} // namespace

const QColor ListNormalItemDelegate::kSelected(0xd6, 0xed, 0xff);
const QColor ListNormalItemDelegate::kGround(0xff, 0xff, 0xff);
const QColor ListNormalItemDelegate::kLine(0x99, 0x99, 0x99);
const QColor ListNormalItemDelegate::kWord(0x33, 0x33, 0x33);

ListNormalItemDelegate::ListNormalItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Turning the first "#" into a gap lets one search serve both separators: "cat#n. pet" gives
// "cat". With neither separator the whole line is the word.
QString ListNormalItemDelegate::wordOf(const QString& line) {
    QString text = line;
    const int hash = text.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        text.replace(hash, 1, kGap);
    const int gap = text.indexOf(kGap);
    return gap < 0 ? text : text.left(gap);
}

void ListNormalItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    painter->save();
    painter->fillRect(option.rect, option.state & QStyle::State_Selected ? kSelected : kGround);
    painter->setFont(option.font);
    const QRect text = option.rect.adjusted(kTextOffset.x(), kTextOffset.y(), 0, 0);
    const QString line = index.data(Qt::DisplayRole).toString();
    painter->setPen(kLine);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
    painter->setPen(kWord);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, wordOf(line));
    painter->restore();
}
