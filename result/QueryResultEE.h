#pragma once

#include "result/ResultPlaceholder.h"

#include <QSharedPointer>

class DictionaryModelEE;

// The English-English tab of a full result, rendered when shown. (For now it shows its
// title and the word as text.)
class QueryResultEE : public ResultPlaceholder {
    Q_OBJECT
public:
    explicit QueryResultEE(QWidget* parent = nullptr);

    void setWordAndMeaning(const QString& word, QSharedPointer<DictionaryModelEE> model);
    void fontSizeChangedRefresh() {}
};
