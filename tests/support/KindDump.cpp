/*
 * Turns dictionary models into one-line texts that a test can compare whole. Each kind's method
 * describes its records from the innermost outwards, with a lambda per level, and builds the text
 * from the helpers rec(), texts() and each(). dump() is the way in for a model whose class is
 * unknown: it finds the row whose resource text equals the model's name, and that row casts the
 * model and calls the method for its kind.
 */
#include "tests/support/KindDump.h"

#include "foundation/Resource.h"

#include <functional>

namespace {
// Fields are told apart by position alone, so an empty one keeps its bar: the fields "a", "" and
// "b" give {a||b}. Adding or moving a field changes the texts that tests compare with.
QString rec(const QStringList& fields) {
    return QLatin1Char('{') + fields.join(QLatin1Char('|')) + QLatin1Char('}');
}

// An empty list gives (), so it still shows as a field of its record.
QString texts(const QVector<QString>& list) {
    return QLatin1Char('(') + QStringList(list.begin(), list.end()).join(QLatin1Char(',')) + QLatin1Char(')');
}

// Joins the records without a separator, as their own braces part them: two records give [{a}{b}],
// none give []. The pointers are followed unchecked, so the list must not hold a null one.
template <typename Record, typename Dump>
QString each(const QVector<QSharedPointer<Record>>& list, Dump dump) {
    QString out = QStringLiteral("[");
    for (const auto& record : list)
        out += dump(*record);
    return out + QLatin1Char(']');
}

// Synonyms and antonyms have different group classes with the same accessors, so one template
// serves both. A group comes out as {attribute|Chinese word|[{meaning|(word,word)}]}.
template <typename Group> QString wordGroups(const QVector<QSharedPointer<Group>>& groups) {
    const auto meaning = [](const DictionaryWordMeaning& m) { return rec({m.meaning(), texts(m.words())}); };
    return each(groups, [&](const Group& g) {
        return rec({g.wordAttribute(), g.chineseWord(), each(g.meanings(), meaning)});
    });
}
} // namespace

QString KindDump::sentences(const DictionaryModelSentences& m) {
    return each(m.sentences(), [](const DictionarySubModelSentence& s) {
        return rec({s.id(), s.english(), s.chinese(), s.pronounciationUrl(), s.pronounciationSize()});
    });
}

// The count and the model's own word come before the list, as in "1 abandon [{come|sentence}]".
// The papers are plain values, not shared pointers, so each() does not fit and the loop is written
// out.
QString KindDump::cetPastPapers(const DictionaryModelCetPastPapers& m) {
    QString out = QStringLiteral("%1 %2 [").arg(m.count()).arg(m.ownWord());
    for (const DictionaryCetPastPapersSentence& s : m.getSentences())
        out += rec({s.come, s.sentence});
    return out + QLatin1Char(']');
}

// Three levels deep: groups hold word parts, and word parts hold contents. A part without contents
// still shows, as {band|[]}.
QString KindDump::stemsAffixes(const DictionaryModelStemsAffixes& m) {
    const auto content = [](const DictionarySubModelStemsAffixesContent& c) {
        return rec({c.valueEn(), c.valueCn(), c.wordBuile()});
    };
    const auto part = [&](const DictionarySubModelStemsAffixesWordParts& p) {
        return rec({p.wordPart(), each(p.stemsAffixesContent(), content)});
    };
    const auto group = [&](const DictionarySubModelStemsAffixes& g) {
        return rec({g.type(), g.typeValue(), g.typeExp(), each(g.wordParts(), part)});
    };
    // Both words go in with one arg() call, so a "%2" inside the first word is not taken for the
    // second place marker.
    return QStringLiteral("base=%1 own=%2 ").arg(m.word(), m.ownWord()) + each(m.stemsAffixes(), group);
}

QString KindDump::synonyms(const DictionaryModelSynonyms& m) {
    return wordGroups(m.synonyms());
}
QString KindDump::antonyms(const DictionaryModelAntonyms& m) {
    return wordGroups(m.Antonyms());
}

// A phrase holds senses and a sense holds sentence pairs. A phrase without senses ends in an empty
// list: {abandon ship|[]}.
QString KindDump::phrases(const DictionaryModelPhrases& m) {
    const auto sentence = [](const DictionarySubModelPhraseExampleSentence& s) {
        return rec({s.englishSentence(), s.chineseSentence()});
    };
    const auto sense = [&](const DictionarySubModelPhraseExample& e) {
        return rec({e.englishMeaning(), e.chineseMeaning(), each(e.sentences(), sentence)});
    };
    return each(m.phrases(), [&](const DictionarySubModelPhrase& p) {
        return rec({p.phrase(), each(p.examples(), sense)});
    });
}

// words() is a single text here and goes in as it is, while meanings() is a list and gets
// parentheses.
QString KindDump::sameAnalysises(const DictionaryModelSameAnalysises& m) {
    return each(m.sameAnalysises(), [](const DictionarySubModelSameAnalysis& s) {
        return rec({s.generalMeaning(), s.words(), texts(s.meanings())});
    });
}

QString KindDump::industry(const DictionaryModelIndustry& m) {
    return each(m.industries(), [](const DictionarySubModelIndustry& i) {
        return rec({i.industryName(), texts(i.meanings())});
    });
}

QString KindDump::abbreviation(const DictionaryModelAbbreviation& m) {
    return each(m.meaning(), [](const DictionarySubModelAbbreviation& a) {
        return rec({a.englishmeaning(), a.chinesemeaning()});
    });
}

// A lone field still gets its braces, so two derivations stay apart: [{a}{b}].
QString KindDump::derivation(const DictionaryModelDerivation& m) {
    return each(m.derivation(), [](const DictionarySubModelDerivation& d) { return rec({d.name()}); });
}

// The classes are a list of texts and stand in parentheses, between the type and the bracketed
// senses.
QString KindDump::slang(const DictionaryModelSlang& m) {
    const auto example = [](const DictionarySubModelSlangExample& e) {
        return rec({e.englishexample(), e.chineseexample()});
    };
    const auto list = [&](const DictionarySubModelSlangLists& l) {
        return rec({l.explanation(), each(l.examples(), example)});
    };
    return each(m.slang(), [&](const DictionarySubModelSlang& s) {
        return rec({s.tokens(), s.type(), texts(s.classes()), each(s.lists(), list)});
    });
}

// bas() is a number and must be turned into text for rec(); its neighbour abs() is text already.
QString KindDump::network(const DictionaryModelNetwork& m) {
    const auto entry = [](const DictionarySubModelNetworkLists& e) {
        return rec({e.id(), e.key(), e.meaning(), e.url(), QString::number(e.bas()), e.abs()});
    };
    return each(m.meanings(), [&](const DictionarySubModelNetwork& g) {
        return rec({g.word(), each(g.lists(), entry)});
    });
}

// A definition without sentences ends in empty parentheses: {verb|[{leave|(a,b)}{give up|()}]}.
QString KindDump::englishEnglish(const DictionaryModelEE& m) {
    const auto sense = [](const DictionarySubModelEEMeaningAndExample& s) {
        return rec({s.meaning(), texts(s.sentences())});
    };
    return each(m.meanings(), [&](const DictionarySubModelEEMeaning& p) {
        return rec({p.attribute(), each(p.meaningAndExamples(), sense)});
    });
}

// The fields have no labels, so this order is the only key for reading the fourteen values back.
QString KindDump::authsentence(const DictionaryModelAuthsentence& m) {
    return each(m.sentences(), [](const DictionarySubModelAuthsentence& s) {
        return rec({s.id(), s.content(), s.link(), s.shortLink(), s.source(), s.score(), s.status(),
                    s.pronounciationUrl(), s.pronounciationSize(), s.diff(), s.oral(), s.resContent(),
                    s.resContentCon(), s.resKey()});
    });
}

// Four levels, from symbols through parts and means down to examples. The ids of each level are
// written too, so a record hung under the wrong parent shows up.
QString KindDump::synthesize(const DictionaryModelSynthesize& m) {
    const auto example = [](const DictionarySubModelSynthesizeExamples& e) {
        return rec({e.id(), e.meanId(), e.chineseSentence(), e.englishSentence()});
    };
    const auto mean = [&](const DictionarySubModelSynthesizeMeans& s) {
        return rec({s.meanId(), s.partId(), s.cyId(), s.wordMean(), each(s.examples(), example)});
    };
    const auto part = [&](const DictionarySubModelSynthesizeParts& p) {
        return rec({p.partName(), each(p.means(), mean)});
    };
    return each(m.synthesize(), [&](const DictionarySubModelSynthesize& s) {
        return rec({s.symbolId(), s.wordId(), s.wordSymbol(), s.xg(), each(s.parts(), part)});
    });
}

QString KindDump::encyclopedia(const DictionaryModelEncyclopedia& m) {
    return each(m.encyclopedia(), [](const DictionarySubModelEncyclopedia& e) {
        return rec({e.image(), e.url(), e.content()});
    });
}

namespace {
// Gives the methods, which take different model classes, one common signature for the table in
// dump(). The class is deduced from the method passed in. A model that carries a kind's name but
// is of another class gives "(not its class)" instead of a bad cast.
template <typename Model> std::function<QString(const Dictionary&)> reader(QString (*dump)(const Model&)) {
    return [dump](const Dictionary& model) {
        const auto* kind = dynamic_cast<const Model*>(&model);
        return kind ? dump(*kind) : QStringLiteral("(not its class)");
    };
}
} // namespace

// The table is built on the first call and kept. It holds resource keys, not titles: the titles
// are looked up during each search. The two exam kinds share a class and a method, so only the
// name before the colon tells their dumps apart.
QString KindDump::dump(const Dictionary& model) {
    static const QList<QPair<QString, std::function<QString(const Dictionary&)>>> readers = {
        {DICTIONARY_NAME_SENTENCES, reader(&KindDump::sentences)},
        {QStringLiteral("dictionary_name_cetfour"), reader(&KindDump::cetPastPapers)},
        {QStringLiteral("dictionary_name_cetsix"), reader(&KindDump::cetPastPapers)},
        {DICTIONARY_NAME_STEMS_AFFIXES, reader(&KindDump::stemsAffixes)},
        {DICTIONARY_NAME_NETWORK, reader(&KindDump::network)},
        {DICTIONARY_NAME_PHRASES, reader(&KindDump::phrases)},
        {DICTIONARY_NAME_SYNONYM, reader(&KindDump::synonyms)},
        {DICTIONARY_NAME_ANTONYM, reader(&KindDump::antonyms)},
        {DICTIONARY_NAME_SAME_ANALYSIS, reader(&KindDump::sameAnalysises)},
        {DICTIONARY_NAME_INDUSTRY, reader(&KindDump::industry)},
        {DICTIONARY_NAME_EEMEAN, reader(&KindDump::englishEnglish)},
        {DICTIONARY_NAME_SLANG, reader(&KindDump::slang)},
        {DICTIONARY_NAME_AUTHSENTENCES, reader(&KindDump::authsentence)},
        {DICTIONARY_NAME_ABBREVIATIONS, reader(&KindDump::abbreviation)},
        {DICTIONARY_NAME_DERIVATION, reader(&KindDump::derivation)},
        {DICTIONARY_NAME_SYNTHESIZE, reader(&KindDump::synthesize)},
        {DICTIONARY_NAME_ENCYCLOPEDIA, reader(&KindDump::encyclopedia)},
    };
    const QString name = model.dictionaryName();
    for (const auto& kind : readers) {
        // The first row with an equal title wins, so two keys with the same text would both end at
        // the earlier row.
        if (name == Resource::getSharedResource()->getString(kind.first))
            return name + QLatin1Char(':') + kind.second(model);
    }
    return name;
}
