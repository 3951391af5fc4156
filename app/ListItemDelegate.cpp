/*
 * Leaves a row blank: the base class's drawing of background, selection and text is never called.
 */
#include "app/ListItemDelegate.h"

#include <QPainter>

ListItemDelegate::ListItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void ListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem&, const QModelIndex&) const {
    painter->save();
    painter->restore();
}
