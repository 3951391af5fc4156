#pragma once

#include <QStyledItemDelegate>

// A suggestion row drawn in two greys: the whole line light, then its word, the part
// before the first three-blank gap (or the first "#"), dark over it.
class ListNormalItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static const QColor kSelected;
    static const QColor kGround;
    static const QColor kLine;
    static const QColor kWord;

    explicit ListNormalItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The part of a line drawn dark.
    static QString wordOf(const QString& line);
};
