#include "result/QueryOfflineInfo.h"

QueryOfflineInfo::QueryOfflineInfo(QWidget* parent) : ResultPlaceholder(parent) {}

void QueryOfflineInfo::setWordAndMeaning(const QString& word, const QVector<QSharedPointer<Dictionary>>&) {
    showText(word);
}
