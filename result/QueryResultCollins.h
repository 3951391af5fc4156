#pragma once

#include "result/ResultPlaceholder.h"

#include <QSharedPointer>

class DictionaryModelCollins;

// The Collins tab of a full result, rendered when shown. (For now it shows its title and
// the word as text.)
class QueryResultCollins : public ResultPlaceholder {
    Q_OBJECT
public:
    explicit QueryResultCollins(QWidget* parent = nullptr);

    void setWordAndMeaning(const QString& word, QSharedPointer<DictionaryModelCollins> model);
    void fontSizeChangedRefresh() {}
};
