/*
 * Builds the records that the page sections show, filling them through their setters from plain
 * strings, pairs and lists. The nested kinds are made from the bottom up: phraseSense results go
 * into phrase, slangSense results into slang and wordPart results into stemGroup, while the other
 * builders take all their levels in one call. The builders return a new record in a shared pointer
 * and keep no state, so one call doesn't affect the next. fillPapers differs: it writes into a
 * model the caller already holds, by way of a JSON answer.
 */
#include "tests/support/SectionModels.h"

#include <json/json.h>

namespace {
// Serves both synonyms and antonyms, whose record types differ but share these setters and a
// Meanings list of shared pointers. The entry type is taken from that list: the first value_type
// is the pointer, the second the record it points to. Two meanings, one with three words and one
// with none, give two entries in that order, the second with an empty word list. Without meanings
// the group holds just its word and label.
template <class Group>
QSharedPointer<Group> wordGroup(const QString& chinese, const QString& label,
                                const QVector<SectionModels::WordMeaning>& meanings) {
    auto group = QSharedPointer<Group>::create();
    group->setChineseWord(chinese);
    group->setWordAttribute(label);
    typename Group::Meanings made;
    for (const auto& meaning : meanings) {
        auto entry = QSharedPointer<typename Group::Meanings::value_type::value_type>::create();
        entry->setMeaning(meaning.first);
        entry->setWords(meaning.second);
        made.append(entry);
    }
    group->setMeanings(made);
    return group;
}

} // namespace

namespace SectionModels {

// The examples keep their order, the first of each pair as English and the second as Chinese.
// Without examples the sense gets an empty sentence list, which makes a sense with no records
// below it.
QSharedPointer<DictionarySubModelPhraseExample> phraseSense(const QString& english, const QString& chinese,
                                                            const QVector<Pair>& examples) {
    auto sense = QSharedPointer<DictionarySubModelPhraseExample>::create();
    sense->setEnglishMeaning(english);
    sense->setChineseMeaning(chinese);
    DictionarySubModelPhraseExample::Sentences sentences;
    for (const Pair& example : examples) {
        auto sentence = QSharedPointer<DictionarySubModelPhraseExampleSentence>::create();
        sentence->setEnglishSentence(example.first);
        sentence->setChineseSentence(example.second);
        sentences.append(sentence);
    }
    sense->setSentences(sentences);
    return sense;
}

QSharedPointer<DictionarySubModelPhrase> phrase(const QString& text,
                                                const DictionarySubModelPhrase::Examples& senses) {
    auto phrase = QSharedPointer<DictionarySubModelPhrase>::create();
    phrase->setPhrase(text);
    phrase->setExamples(senses);
    return phrase;
}

// Works like phraseSense one level below slang: an explanation with no examples still gives a
// usable sense, with an empty list.
QSharedPointer<DictionarySubModelSlangLists> slangSense(const QString& explanation,
                                                        const QVector<Pair>& examples) {
    auto sense = QSharedPointer<DictionarySubModelSlangLists>::create();
    sense->setExplanation(explanation);
    DictionarySubModelSlangLists::Examples made;
    for (const Pair& example : examples) {
        auto entry = QSharedPointer<DictionarySubModelSlangExample>::create();
        entry->setenglishExample(example.first);
        entry->setchineseExample(example.second);
        made.append(entry);
    }
    sense->setExamples(made);
    return sense;
}

QSharedPointer<DictionarySubModelSlang> slang(const QString& tokens, const QString& type,
                                              const DictionarySubModelSlang::Lists& senses) {
    auto entry = QSharedPointer<DictionarySubModelSlang>::create();
    entry->setTokens(tokens);
    entry->setType(type);
    entry->setLists(senses);
    return entry;
}

QSharedPointer<DictionarySubModelSynonym> synonymGroup(const QString& chinese, const QString& label,
                                                       const QVector<WordMeaning>& meanings) {
    // The record type has to be named here, because it appears only in the template's return type
    // and can't be deduced from the arguments.
    return wordGroup<DictionarySubModelSynonym>(chinese, label, meanings);
}

QSharedPointer<DictionarySubModelAntonym> antonymGroup(const QString& chinese, const QString& label,
                                                       const QVector<WordMeaning>& meanings) {
    return wordGroup<DictionarySubModelAntonym>(chinese, label, meanings);
}

// The compared words go in as one string, whereas the explanations stay a list. Nothing here
// splits the string or ties an explanation to one of its words.
QSharedPointer<DictionarySubModelSameAnalysis> discrimination(const QString& words, const QString& general,
                                                              const QVector<QString>& explanations) {
    auto entry = QSharedPointer<DictionarySubModelSameAnalysis>::create();
    entry->setWords(words);
    entry->setGeneralMeaning(general);
    entry->setMeanings(explanations);
    return entry;
}

QSharedPointer<DictionarySubModelStemsAffixesWordParts> wordPart(const QString& text,
                                                                 const QVector<QVector<QString>>& words) {
    auto part = QSharedPointer<DictionarySubModelStemsAffixesWordParts>::create();
    part->setWordPart(text);
    DictionarySubModelStemsAffixesWordParts::Contents contents;
    for (const QVector<QString>& word : words) {
        auto content = QSharedPointer<DictionarySubModelStemsAffixesContent>::create();
        // Fields are read by position, and value() gives an empty string past the end where an
        // index would assert. A list of two strings therefore makes an entry with an empty third
        // field, and an empty list still adds an entry, with all three empty.
        content->setValueEn(word.value(0));
        content->setValueCn(word.value(1));
        content->setWordBuile(word.value(2));
        contents.append(content);
    }
    part->setStemsAffixesContent(contents);
    return part;
}

QSharedPointer<DictionarySubModelStemsAffixes>
stemGroup(const QString& type, const QString& value, const QString& explanation,
          const DictionarySubModelStemsAffixes::WordParts& parts) {
    auto group = QSharedPointer<DictionarySubModelStemsAffixes>::create();
    group->setType(type);
    group->setTypeValue(value);
    group->setTypeExp(explanation);
    group->setWordParts(parts);
    return group;
}

QSharedPointer<DictionarySubModelIndustry> trade(const QString& name, const QVector<QString>& meanings) {
    auto entry = QSharedPointer<DictionarySubModelIndustry>::create();
    entry->setIndustryName(name);
    entry->setMeanings(meanings);
    return entry;
}

QSharedPointer<DictionarySubModelNetwork> webGroup(const QString& word, const QVector<QStringList>& entries) {
    auto group = QSharedPointer<DictionarySubModelNetwork>::create();
    group->setWord(word);
    DictionarySubModelNetwork::Lists lists;
    for (const QStringList& fields : entries) {
        auto entry = QSharedPointer<DictionarySubModelNetworkLists>::create();
        entry->setMeaning(fields.value(0));
        entry->setAbs(fields.value(1));
        entry->setUrl(fields.value(2));
        // The count travels as text so that all four fields fit one string list. A missing field
        // or text that isn't a whole number becomes 0: "1200" gives 1200, but "1,200" gives 0. The
        // fields above become empty strings when missing.
        entry->setBas(fields.value(3).toInt());
        lists.append(entry);
    }
    group->setLists(lists);
    return group;
}

QSharedPointer<DictionarySubModelSentence> sentence(const QString& english, const QString& chinese,
                                                    const QString& sound) {
    auto sentence = QSharedPointer<DictionarySubModelSentence>::create();
    sentence->setEnglish(english);
    sentence->setChinese(chinese);
    sentence->setPronounciationUrl(sound);
    return sentence;
}

// The count is passed on as given and isn't derived from the sentences: two sentences with a count
// of 30 make an answer with two entries that states 30.
void fillPapers(DictionaryModelCetPastPapers& model, const QString& word, const QVector<Pair>& sentences,
                int count) {
    Json::Value paper(Json::objectValue);
    paper["word"] = word.toStdString();
    paper["count"] = count;
    for (const Pair& pair : sentences) {
        Json::Value entry(Json::objectValue);
        entry["sentence"] = pair.first.toStdString();
        entry["come"] = pair.second.toStdString();
        // The member starts as null and the first append turns it into an array, so with no
        // sentences the key is absent from the answer, not an empty array.
        paper["Sentence"].append(entry);
    }
    // The model parses a list of papers, so the single paper is wrapped in an array of one.
    Json::Value list(Json::arrayValue);
    list.append(paper);
    model.parse(list);
}

QSharedPointer<DictionarySubModelAbbreviation> abbreviation(const QString& english, const QString& chinese) {
    auto entry = QSharedPointer<DictionarySubModelAbbreviation>::create();
    entry->setenglishMeaning(english);
    entry->setchineseMeaning(chinese);
    return entry;
}

QSharedPointer<DictionarySubModelDerivation> derivation(const QString& name) {
    auto entry = QSharedPointer<DictionarySubModelDerivation>::create();
    entry->setName(name);
    return entry;
}
} // namespace SectionModels
