// The word-association service's answer, read into suggestions: as many display lines as
// words, each line its word alone or the word, "#" and its meanings, never more than the
// model keeps, and the same each time.
#include "app/QueryWordAssociationModel.h"
#include "foundation/JsonText.h"
#include "fuzz/FuzzSupport.h"

namespace {
QString listed(const QStringList& words, const QStringList& lines) {
    return words.join(QLatin1Char('\n')).left(2000) + QStringLiteral("\n--\n") +
           lines.join(QLatin1Char('\n')).left(2000);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    QueryWordAssociationModel* model = QueryWordAssociationModel::getSharedModel();
    Json::Value answer;
    parseJsonText(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)), answer);
    model->parseResponse(answer);
    const QStringList words = model->fetchAssociationWordList();
    const QStringList lines = model->associationLines();
    const QString first = listed(words, lines);
    FUZZ_CHECK(words.size() == lines.size(), first);
    FUZZ_CHECK(words.size() <= QueryWordAssociationModel::kMaxSuggestions, first);
    for (int i = 0; i < words.size(); ++i) {
        FUZZ_CHECK(!words.at(i).trimmed().isEmpty(), first);
        FUZZ_CHECK(lines.at(i) == words.at(i) || lines.at(i).startsWith(words.at(i) + QLatin1Char('#')),
                   first);
    }
    model->parseResponse(answer);
    FUZZ_CHECK(listed(model->fetchAssociationWordList(), model->associationLines()) == first, first);
    return 0;
}
