#include "result/QueryResultCollins.h"

#include "dictionary/DictionaryModelCollins.h"

QueryResultCollins::QueryResultCollins(QWidget* parent) : ResultPlaceholder(parent) {}

void QueryResultCollins::setWordAndMeaning(const QString& word,
                                           QSharedPointer<DictionaryModelCollins> model) {
    showText(model->dictionaryName() + QLatin1Char('\n') + word);
}
