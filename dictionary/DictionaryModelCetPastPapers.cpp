/*
 * Reads a past-paper answer into the model: the display name comes first, then each array element
 * adds its count to a running total and its sentences to one shared list. The band flag must be
 * set before parse, since it picks the name key.
 */
#include "dictionary/DictionaryModelCetPastPapers.h"

#include "foundation/JsonText.h"
#include "foundation/Resource.h"

#include <limits>

namespace {
// A count the service sends near the top of the range must not wrap the sum around.
int saturatedSum(int a, int b) {
    // Adding in 64 bits keeps the true sum: 2147483647 + 1 gives 2147483648, which the clamp then
    // brings down to 2147483647.
    const qint64 sum = qint64(a) + b;
    return int(qBound<qint64>(std::numeric_limits<int>::min(), sum, std::numeric_limits<int>::max()));
}
} // namespace

bool DictionaryModelCetPastPapers::parse(const Json::Value& root) {
    const QString key =
        m_cetFour ? QStringLiteral("dictionary_name_cetfour") : QStringLiteral("dictionary_name_cetsix");
    setDictionaryName(Resource::getSharedResource()->getString(key));
    // A root that is no array still counts as success, with the name set and nothing added.
    if (!root.isArray())
        return true;
    for (const Json::Value& element : root) {
        m_word = JsonText::textFromJsonObj(element, "word", m_word);
        const Json::Value& count = JsonText::valueFromJsonObj(element, "count");
        if (count.isInt())
            m_count = saturatedSum(m_count, count.asInt());
        parseSentences(JsonText::arrayFromJsonObj(element, "Sentence"));
    }
    return true;
}

void DictionaryModelCetPastPapers::parseSentences(const Json::Value& list) {
    for (const Json::Value& item : list) {
        DictionaryCetPastPapersSentence record;
        record.sentence = JsonText::textFromJsonObj(item, "sentence");
        record.come = JsonText::textFromJsonObj(item, "come");
        m_sentences.append(record);
    }
}
