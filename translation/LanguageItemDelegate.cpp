/*
 * Paints each language-pair row as a picture scaled to the row's rectangle, without calling the
 * base class, so no text, selection or hover is drawn. TranslationBox uses the same path builder
 * for its label.
 */
#include "translation/LanguageItemDelegate.h"

#include "foundation/LogCategories.h"
#include "foundation/Utilities.h"

#include <QDebug>
#include <QPainter>
#include <QPixmap>

LanguageItemDelegate::LanguageItemDelegate(QObject* parent, bool isChinese)
    : QStyledItemDelegate(parent), m_bChinese(isChinese) {}

QString LanguageItemDelegate::picturePath(bool isChinese, int number) {
    return QStringLiteral("%1/resources/pic/lang-img/%2%3.png")
        .arg(Utilities::getSharedUtilities()->getApplicationPath(),
             isChinese ? QStringLiteral("l") : QStringLiteral("r"), QString::number(number));
}

void LanguageItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // Rows 0 to 5 have pictures 1 to 6: row 2 of the Chinese-first list draws l3.png.
    if (!index.isValid() || index.row() < 0 || index.row() >= kRows)
        return;
    qCDebug(lcPage).noquote()
        << QStringLiteral("rect width = %1 height = %2").arg(option.rect.width()).arg(option.rect.height());
    const QPixmap picture(picturePath(m_bChinese, index.row() + 1));
    // With no picture file the row stays blank.
    if (picture.isNull())
        return;
    painter->save();
    painter->drawPixmap(option.rect, picture);
    painter->restore();
}
