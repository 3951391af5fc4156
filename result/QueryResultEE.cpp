#include "result/QueryResultEE.h"

#include "dictionary/DictionaryModelEE.h"

QueryResultEE::QueryResultEE(QWidget* parent) : ResultPlaceholder(parent) {}

void QueryResultEE::setWordAndMeaning(const QString& word, QSharedPointer<DictionaryModelEE> model) {
    showText(model->dictionaryName() + QLatin1Char('\n') + word);
}
