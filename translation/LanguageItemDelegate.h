#pragma once

#include <QStyledItemDelegate>

// Draws a language-pair row as its picture from the program folder, and nothing else.
class LanguageItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRows = 6;

    LanguageItemDelegate(QObject* parent, bool isChinese);
    // "<program folder>/resources/pic/lang-img/<l|r><row + 1>.png"
    static QString picturePath(bool isChinese, int number);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    bool m_bChinese;
};
