#include "result/QueryResultOxford.h"

#include "dictionary/DictionaryModelOxford.h"
#include "foundation/Resource.h"

QueryResultOxford::QueryResultOxford(QWidget* parent) : ResultPlaceholder(parent) {}

void QueryResultOxford::fecthOxfordByWord(const QString& word) {
    showText(Resource::getSharedResource()->getString(DICTIONARY_NAME_OXFORD) + QLatin1Char('\n') + word);
}
