#pragma once

#include <QStyledItemDelegate>

// A drop-down row that shows nothing and chooses nothing: a click on it only closes the
// drop-down.
class ListItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ListItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
