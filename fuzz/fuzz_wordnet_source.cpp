// WordNet's dict folder as it may be found, one file per piece of the input: data.noun,
// data.verb, data.adj, data.adv, index.* and *.exc in the same order, then cntlist.rev.
// Read, every spelling answers its senses and parts of speech from what was read.
#include "fuzz/FuzzSupport.h"
#include "tools/realdata/WordNetSource.h"

namespace {
const char* const kFiles[] = {"data.noun",  "data.verb", "data.adj",   "data.adv", "index.noun",
                              "index.verb", "index.adj", "index.adv",  "noun.exc", "verb.exc",
                              "adj.exc",    "adv.exc",   "cntlist.rev"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    const QString folder = FuzzSupport::freshFolder(QStringLiteral("wordnet"));
    const QList<QByteArray> pieces = FuzzSupport::pieces(data, size);
    int i = 0;
    for (const char* name : kFiles)
        FuzzSupport::writeFile(folder + QLatin1Char('/') + QLatin1String(name), pieces.value(i++));
    WordNetSource source;
    SkipCounts skips;
    FUZZ_CHECK(source.read(folder, skips), source.errorString());
    for (const QString& spelling : source.spellings()) {
        FUZZ_CHECK(!spelling.contains(QLatin1Char('_')), spelling);
        for (const WordNetSource::Sense& sense : source.senses(spelling))
            FUZZ_CHECK(sense.pos >= 0 && sense.pos < WordNetSource::kPosCount, spelling);
        const QList<int> parts = source.partsOfSpeech(spelling);
        FUZZ_CHECK(!parts.isEmpty(), spelling);
        for (int pos : parts) {
            FUZZ_CHECK(pos >= 0 && pos < WordNetSource::kPosCount, spelling);
            source.exceptions(pos, spelling.toLower());
        }
        source.frequency(spelling.toLower());
    }
    return 0;
}
