// The raw entries of the offline dictionaries, one grammar per first byte: the first line
// is the word, the rest the entry. Reading an entry twice gives the same models.
#include "fuzz/FuzzSupport.h"
#include "offline/OfflineEntryParser.h"
#include "tests/support/KindDump.h"

namespace {
// Flattens a model into one line so that two readings can be compared as plain strings. Symbols,
// parts and errWords enter by their number alone, not by their content.
QString baseDump(const DictionaryModelBaseInfo& m) {
    QStringList fields{QString::number(m.translateType()),
                       m.translateMsg(),
                       m.translateResult(),
                       m.suggestion().join(QLatin1Char(',')),
                       QString::number(m.symbols().size()),
                       QString::number(m.parts().size()),
                       QString::number(m.errWords().size())};
    // A form with no entries still adds an empty field, so each form keeps its place between the
    // bars.
    for (const auto& forms : {m.plural(), m.past(), m.done(), m.ing(), m.third(), m.er(), m.est()})
        fields += QStringList(forms.toList()).join(QLatin1Char(','));
    return fields.join(QLatin1Char('|'));
}

// Cases 0 to 4 dereference the parser's result at once, so the parser must return a model for
// whatever text it is given.
QString read(int grammar, const QString& raw, const QString& word) {
    switch (grammar) {
    case 0:
        return baseDump(*OfflineEntryParser::baseInformation(raw, word));
    case 1:
        return KindDump::dump(*OfflineEntryParser::sentences(raw, word));
    case 2:
        return KindDump::dump(*OfflineEntryParser::englishEnglish(raw, word));
    case 3:
        return KindDump::dump(*OfflineEntryParser::phrases(raw, word));
    case 4:
        return KindDump::dump(*OfflineEntryParser::stemsAffixes(raw, word));
    // Reached for grammar 5 only, since the caller takes the byte modulo 6; a further grammar
    // needs a case here and a larger modulus there.
    default: {
        QString dump;
        for (const auto& model : OfflineEntryParser::synonymsAntonyms(raw, word))
            dump += KindDump::dump(*model) + QLatin1Char('\n');
        return dump;
    }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    if (size < 1)
        return 0;
    const int grammar = data[0] % 6;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    const int lineEnd = text.indexOf(QLatin1Char('\n'));
    // "ab\ncd" gives the word "ab" and the entry "cd"; with no line break the word is null and the
    // whole text is the entry.
    const QString word = lineEnd < 0 ? QString() : text.left(lineEnd);
    const QString raw = lineEnd < 0 ? text : text.mid(lineEnd + 1);
    const QString first = read(grammar, raw, word);
    FUZZ_CHECK(read(grammar, raw, word) == first, first);
    return 0;
}
