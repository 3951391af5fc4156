#pragma once

#include "result/ResultPlaceholder.h"

// The Oxford tab of a full result. It renders when shown, taking the entry from the
// offline Oxford database. (For now it shows its title and the word as text.)
class QueryResultOxford : public ResultPlaceholder {
    Q_OBJECT
public:
    explicit QueryResultOxford(QWidget* parent = nullptr);

    void fecthOxfordByWord(const QString& word);
    void fontSizeChangedRefresh() {}
};
