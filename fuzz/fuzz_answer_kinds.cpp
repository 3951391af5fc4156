// Every kind of the online answer read from any JSON: each model's parse takes the whole
// document as its member, and reading it twice gives the same model.
#include "dictionary/DictionaryModelBaseInfo.h"
#include "dictionary/DictionaryModelCollins.h"
#include "dictionary/DictionaryModelOxford.h"
#include "foundation/JsonText.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/KindDump.h"

#include <functional>

namespace {
template <class Model> QString parsedDump(const Json::Value& member) {
    Model model;
    model.setWord(QStringLiteral("word"));
    const bool ok = model.parse(member);
    return QString::number(ok) + KindDump::dump(model);
}

using Reader = std::function<QString(const Json::Value&)>;

const Reader kReaders[] = {
    parsedDump<DictionaryModelSentences>,    parsedDump<DictionaryModelCetPastPapers>,
    parsedDump<DictionaryModelStemsAffixes>, parsedDump<DictionaryModelNetwork>,
    parsedDump<DictionaryModelPhrases>,      parsedDump<DictionaryModelSynonyms>,
    parsedDump<DictionaryModelAntonyms>,     parsedDump<DictionaryModelSameAnalysises>,
    parsedDump<DictionaryModelIndustry>,     parsedDump<DictionaryModelCollins>,
    parsedDump<DictionaryModelEE>,           parsedDump<DictionaryModelSlang>,
    parsedDump<DictionaryModelAuthsentence>, parsedDump<DictionaryModelAbbreviation>,
    parsedDump<DictionaryModelDerivation>,   parsedDump<DictionaryModelSynthesize>,
    parsedDump<DictionaryModelEncyclopedia>, parsedDump<DictionaryModelBaseInfo>,
    parsedDump<DictionaryModelOxford>,
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    Json::Value root;
    if (!parseJsonText(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size, root))
        return 0;
    // The answer's members too, so that a document shaped like a whole answer reaches them.
    std::vector<const Json::Value*> members{&root};
    for (size_t i = 0; i < members.size() && i < 64; ++i) {
        if (members[i]->isObject() && (i == 0 || members[0]->isObject())) {
            for (const Json::Value& member : *members[i])
                if (members.size() < 64)
                    members.push_back(&member);
        }
    }
    for (const Json::Value* member : members) {
        for (const Reader& read : kReaders) {
            const QString first = read(*member);
            FUZZ_CHECK(read(*member) == first, first);
        }
    }
    return 0;
}
