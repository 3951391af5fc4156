#pragma once

#include "dictionary/Dictionary.h"
#include "result/ResultPlaceholder.h"

// The quick offline view of the word being typed. (For now it shows the word as text.)
class QueryOfflineInfo : public ResultPlaceholder {
    Q_OBJECT
public:
    explicit QueryOfflineInfo(QWidget* parent = nullptr);

    void setWordAndMeaning(const QString& word, const QVector<QSharedPointer<Dictionary>>& dictionaries);
};
