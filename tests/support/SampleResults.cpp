/*
 * Builds finished lookup results by hand, so that tests can show pages without a lookup. A kind is
 * chosen in one of two ways: by resource key through kKinds, which section() and richWord() use,
 * or by letter through tabModel() and tabTitle(), which tabs() uses. richWord() puts the base
 * information first and then one filled model for each row of kKinds. The word asked for is worked
 * into many of the sample texts, so results for different words can be told apart.
 */
#include "tests/support/SampleResults.h"

#include "tests/support/SectionModels.h"

#include "dictionary/DictionaryModelAbbreviation.h"
#include "dictionary/DictionaryModelAntonyms.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "dictionary/DictionaryModelCetPastPapers.h"
#include "dictionary/DictionaryModelCollins.h"
#include "dictionary/DictionaryModelDerivation.h"
#include "dictionary/DictionaryModelEE.h"
#include "dictionary/DictionaryModelIndustry.h"
#include "dictionary/DictionaryModelNetwork.h"
#include "dictionary/DictionaryModelOxford.h"
#include "dictionary/DictionaryModelPhrases.h"
#include "dictionary/DictionaryModelSameAnalysises.h"
#include "dictionary/DictionaryModelSentences.h"
#include "dictionary/DictionaryModelSlang.h"
#include "dictionary/DictionaryModelStemsAffixes.h"
#include "dictionary/DictionaryModelSynonyms.h"
#include "dictionary/DictionaryModelSynthesize.h"
#include "foundation/Resource.h"

namespace {
// Models carry the resource text as their name, not the key, so the names built here equal those
// that other code looks up by key.
QString title(const QString& key) {
    return Resource::getSharedResource()->getString(key);
}

// Returns the base class pointer whatever the model, so that each instance has the same function
// type and fits the `make` column of kKinds.
template <class Model> QSharedPointer<Dictionary> made() {
    return QSharedPointer<Model>::create();
}

// The order of the rows is the order of the sections in richWord(). The keys are also what
// section() searches, so a new kind needs a row here and, to have any content, a branch in
// fillSection(). The two exam kinds share one class and differ in their key.
const struct {
    const char* key;
    QSharedPointer<Dictionary> (*make)();
} kKinds[] = {
    {"dictionary_name_sentences", &made<DictionaryModelSentences>},
    {"dictionary_name_cetfour", &made<DictionaryModelCetPastPapers>},
    {"dictionary_name_cetsix", &made<DictionaryModelCetPastPapers>},
    {"dictionary_name_stems_affixes", &made<DictionaryModelStemsAffixes>},
    {"dictionary_name_phrases", &made<DictionaryModelPhrases>},
    {"dictionary_name_antonym", &made<DictionaryModelAntonyms>},
    {"dictionary_name_synonym", &made<DictionaryModelSynonyms>},
    {"dictionary_name_same_analysis", &made<DictionaryModelSameAnalysises>},
    {"dictionary_name_abbreviations", &made<DictionaryModelAbbreviation>},
    {"dictionary_name_industry", &made<DictionaryModelIndustry>},
    {"dictionary_name_slang", &made<DictionaryModelSlang>},
    {"dictionary_name_network", &made<DictionaryModelNetwork>},
    {"dictionary_name_derivation", &made<DictionaryModelDerivation>},
};

// The label is the part of speech, such as "vt.", and the meanings keep the order given.
QSharedPointer<DictionarySubModelPart> part(const QString& label, const QVector<QString>& meanings) {
    auto part = QSharedPointer<DictionarySubModelPart>::create();
    part->setWordAttribute(label);
    part->setMeanings(meanings);
    return part;
}

// One suggested word for the base information's error words, with a single part of speech and its
// meanings.
QSharedPointer<DictionarySubModelErrWord> offered(const QString& word, const QString& label,
                                                  const QVector<QString>& meanings) {
    auto entry = QSharedPointer<DictionarySubModelErrWord>::create();
    entry->setWordName(word);
    entry->setWordAttribute(label);
    entry->setMeanings(meanings);
    return entry;
}

// The models of the result page's tab kinds, by letter.
QSharedPointer<Dictionary> tabModel(char kind) {
    // Case matters: 'S' is the synthesized kind and 's' the sentences. 'O' and 'o' are the same
    // Oxford class, and the letter only decides whether the entry is marked as existing. The
    // models come back without word or name, which tabs() sets.
    switch (kind) {
    case 'B':
        return QSharedPointer<DictionaryModelBaseInfo>::create();
    case 'O':
    case 'o': {
        auto oxford = QSharedPointer<DictionaryModelOxford>::create();
        oxford->setIsOxfordExistent(kind == 'O');
        return oxford;
    }
    case 'C':
        return QSharedPointer<DictionaryModelCollins>::create();
    case 'E':
        return QSharedPointer<DictionaryModelEE>::create();
    case 'S':
        return QSharedPointer<DictionaryModelSynthesize>::create();
    case 's':
        return QSharedPointer<DictionaryModelSentences>::create();
    default:
        // Another letter gives a bare base class model, which casts to none of the known kinds.
        return QSharedPointer<Dictionary>::create();
    }
}

// Knows the same letters as tabModel(); a letter added to one must be added to the other, or the
// model and its title no longer match. 'O' and 'o' share one title.
QString tabTitle(char kind) {
    switch (kind) {
    case 'B':
        return title(QStringLiteral("dictionary_name_base_info"));
    case 'O':
    case 'o':
        return title(QStringLiteral("dictionary_name_oxford"));
    case 'C':
        return title(QStringLiteral("dictionary_name_collins"));
    case 'E':
        return title(QStringLiteral("dictionary_name_eemean"));
    case 'S':
        return title(QStringLiteral("dictionary_name_synthesize"));
    case 's':
        return title(QStringLiteral("dictionary_name_sentences"));
    default:
        // This title is a fixed text, not a resource, so a test can expect it as it stands.
        return QStringLiteral("其他");
    }
}

using namespace SectionModels;

// Every level holds two records or more, the first of them without records below it where
// it has a level below.
void fillSection(const QSharedPointer<Dictionary>& model, const QString& word, const QString& voices) {
    // The branch is chosen by the model's class, not its name. The cast pointer shares the object
    // with `model`, so setting it fills the caller's model in place. A model of a class without a
    // branch stays as it was.
    if (auto abbreviation = model.dynamicCast<DictionaryModelAbbreviation>()) {
        // The namespace must be spelled out: inside this branch the local variable `abbreviation`
        // hides the function of that name.
        abbreviation->setMeaning(
            {SectionModels::abbreviation(QStringLiteral("Academic Bulletin"), QStringLiteral("学术通报")),
             SectionModels::abbreviation(QStringLiteral("Area Based Data"), QStringLiteral("区域数据"))});
    } else if (auto sentences = model.dynamicCast<DictionaryModelSentences>()) {
        // Endings are glued straight onto the word, here and below, so pass one that takes them
        // unchanged: "abandon" gives "abandoned", while "make" would give "makeed". The sounds s1
        // to s3 lie in the tts folder under `voices`, one for each sentence.
        sentences->setSentences(
            {sentence(QStringLiteral("They had to %1 the car.").arg(word), QStringLiteral("他们只得弃车。"),
                      voices + QStringLiteral("/tts/s1.mp3")),
             sentence(QStringLiteral("At six o'clock the crew %1ed the ship.").arg(word),
                      QStringLiteral("六点钟船员们弃船了。"), voices + QStringLiteral("/tts/s2.mp3")),
             sentence(QStringLiteral("Never %1 hope.").arg(word), QStringLiteral("永远不要放弃希望。"),
                      voices + QStringLiteral("/tts/s3.mp3"))});
    } else if (auto cet = model.dynamicCast<DictionaryModelCetPastPapers>()) {
        // Both exam kinds come through here and get the same two papers. What sets them apart is
        // the title and the flag that section() gave them.
        fillPapers(*cet, word,
                   {Pair(QStringLiteral("The plan was %1ed in 2019.").arg(word), QStringLiteral("2019年6月")),
                    Pair(QStringLiteral("They'd %1 nothing before ten o'clock.").arg(word),
                         QStringLiteral("2020年12月"))});
    } else if (auto phrases = model.dynamicCast<DictionaryModelPhrases>()) {
        // The first phrase has no senses, and the first sense of the second has no sentences, so
        // an empty list occurs on both levels.
        phrases->setPhrases(
            {phrase(QStringLiteral("%1 ship").arg(word), {}),
             phrase(QStringLiteral("%1 oneself to").arg(word),
                    {phraseSense(QStringLiteral("give in to"), QStringLiteral("沉溺于"), {}),
                     phraseSense(QStringLiteral("indulge in"), QStringLiteral("纵情于"),
                                 {Pair(QStringLiteral("She %1ed herself to the music.").arg(word),
                                       QStringLiteral("她纵情于音乐。")),
                                  Pair(QStringLiteral("At one o'clock he %1s himself to sleep.").arg(word),
                                       QStringLiteral("一点钟他便沉沉睡去。"))})})});
    } else if (auto entries = model.dynamicCast<DictionaryModelSlang>()) {
        // Both entries have senses here; the empty list sits one level down, in the first sense of
        // the first entry.
        entries->setSlang(
            {slang(QStringLiteral("%1 ship").arg(word), QStringLiteral("idiom"),
                   {slangSense(QStringLiteral("to leave a failing plan"), {}),
                    slangSense(
                        QStringLiteral("to quit fast"),
                        {Pair(QStringLiteral("Time to %1 ship!").arg(word), QStringLiteral("该跑路了！")),
                         Pair(QStringLiteral("By nine o'clock we'd %1ed ship.").arg(word),
                              QStringLiteral("九点前我们就撤了。"))})}),
             slang(QStringLiteral("%1 hope").arg(word), QStringLiteral("phrase"),
                   {slangSense(
                       QStringLiteral("give up all hope"),
                       {Pair(QStringLiteral("Never %1 hope.").arg(word), QStringLiteral("永不放弃希望。")),
                        Pair(QStringLiteral("Don't %1 hope.").arg(word), QStringLiteral("别绝望。"))})})});
    } else if (auto synonyms = model.dynamicCast<DictionaryModelSynonyms>()) {
        // The first group has a Chinese word but no part of speech and no meanings, and the other
        // two are the other way round. The first meaning of the second group has no words.
        synonyms->setSynonyms(
            {synonymGroup(QStringLiteral("放弃"), QString(), {}),
             synonymGroup(
                 QString(), QStringLiteral("vt."),
                 {{QStringLiteral("离弃"), {}},
                  {QStringLiteral("放弃；中止"), {QStringLiteral("give up"), QStringLiteral("desert")}},
                  {QStringLiteral("其他释义"), {QStringLiteral("quit"), QStringLiteral("o'clock")}}}),
             synonymGroup(
                 QString(), QStringLiteral("n."),
                 {{QStringLiteral("放纵"), {QStringLiteral("freedom"), QStringLiteral("wildness")}}})});
    } else if (auto antonyms = model.dynamicCast<DictionaryModelAntonyms>()) {
        // The group without meanings comes last here, while among the synonyms it comes first, so
        // the two sections differ in more than their words.
        antonyms->setAntonyms(
            {antonymGroup(QString(), QStringLiteral("vt."),
                          {{QStringLiteral("保持"), {}},
                           {QStringLiteral("坚持"), {QStringLiteral("keep"), QStringLiteral("maintain")}}}),
             antonymGroup(QStringLiteral("保持"), QString(), {})});
    } else if (auto same = model.dynamicCast<DictionaryModelSameAnalysises>()) {
        // The first comparison has no meanings. In the second, one line sets off its word with an
        // ASCII colon and the other with a full-width one, so code that splits at the colon meets
        // both.
        same->setSameAnalysises(
            {discrimination(QStringLiteral("%1, desert").arg(word), QStringLiteral("放弃"), {}),
             discrimination(QStringLiteral("quit, stop"), QStringLiteral("停止"),
                            {QStringLiteral("quit: 多用于口语，如 quit at five o'clock。"),
                             QStringLiteral("stop：最为常用。")})});
    } else if (auto stems = model.dynamicCast<DictionaryModelStemsAffixes>()) {
        // The prefix group has no word parts. In the root group the part "band" has no contents
        // and "bind" has two, so each level below the groups occurs both empty and filled.
        stems->setStemsAffixes(
            {stemGroup(QStringLiteral("前缀"), QStringLiteral("a-"), QStringLiteral("表示“在……”"), {}),
             stemGroup(
                 QStringLiteral("词根"), QStringLiteral("band"), QStringLiteral("捆绑，约束"),
                 {wordPart(QStringLiteral("band"), {}),
                  wordPart(QStringLiteral("bind"),
                           {{QStringLiteral("binder"), QStringLiteral("活页夹"), QStringLiteral("bind + er")},
                            {QStringLiteral("bound"), QStringLiteral("被束缚的"),
                             QStringLiteral("bind 的过去分词")}})})});
    } else if (auto industry = model.dynamicCast<DictionaryModelIndustry>()) {
        // The trade without meanings stands in the middle, between two that have them.
        industry->setIndustries(
            {trade(QStringLiteral("法律"), {QStringLiteral("放弃"), QStringLiteral("遗弃")}),
             trade(QStringLiteral("计算机"), {}),
             trade(QStringLiteral("航海"), {QStringLiteral("弃船"), QStringLiteral("委付")})});
    } else if (auto network = model.dynamicCast<DictionaryModelNetwork>()) {
        // A long address with several & signs in its query, so a page that shows it has to cope
        // with both the length and the escaping. The word goes in as it is, without encoding.
        const QString longUrl = QStringLiteral("http://example.org/dictionary/web-meanings/") + word +
                                QStringLiteral("?from=sample&page=1&order=newest&lang=zh");
        // The group without entries stands between two filled ones. The last text of each entry is
        // a number written as text, and "0" is among them.
        network->setMeanings(
            {webGroup(word, {{QStringLiteral("放弃"), QStringLiteral("to %1 the plan").arg(word), longUrl,
                              QStringLiteral("35")},
                             {QStringLiteral("遗弃"), QStringLiteral("it's five o'clock"),
                              QStringLiteral("http://example.org/b"), QStringLiteral("0")}}),
             webGroup(QStringLiteral("%1 ship").arg(word), {}),
             webGroup(QStringLiteral("with %1").arg(word),
                      {{QStringLiteral("尽情地"), QStringLiteral("wildly"),
                        QStringLiteral("http://example.org/e"), QStringLiteral("5")},
                       {QStringLiteral("放纵地"), QStringLiteral("freely"),
                        QStringLiteral("http://example.org/f"), QStringLiteral("2")}})});
    } else if (auto derivation = model.dynamicCast<DictionaryModelDerivation>()) {
        // Spelled out for the same reason as the abbreviations: the local variable hides the
        // function. The texts mix Chinese, accented letters, curly quotes and a straight
        // apostrophe.
        derivation->setDerivation(
            {SectionModels::derivation(QStringLiteral("源自古法语 abandoner，意为“交出”。")),
             SectionModels::derivation(QStringLiteral("From à bandon, “under one's control”."))});
    }
}

// `sound` only goes into the file name of the address, so examples with different numbers have
// different sounds.
QSharedPointer<DictionarySubModelCollinsExample> collinsExample(const QString& english,
                                                                const QString& chinese, int sound) {
    auto example = QSharedPointer<DictionarySubModelCollinsExample>::create();
    example->setEx(english);
    example->setTran(chinese);
    example->setPronounciationUrl(QStringLiteral("http://127.0.0.1:9/collins/%1.mp3").arg(sound));
    return example;
}

// One numbered sense of a Collins entry: the word class label, the Chinese translation, the
// English definition and the examples, in that order.
QSharedPointer<DictionarySubModelCollinsEntry>
collinsSense(const QString& posp, const QString& tran, const QString& def,
             const QVector<QSharedPointer<DictionarySubModelCollinsExample>>& examples) {
    auto sense = QSharedPointer<DictionarySubModelCollinsEntry>::create();
    sense->setPosp(posp);
    sense->setTran(tran);
    sense->setDef(def);
    sense->setExample(examples);
    return sense;
}

// A definition may come without sentences; the list is then set empty, as englishEnglish() does
// for one of them.
QSharedPointer<DictionarySubModelEEMeaningAndExample> definition(const QString& meaning,
                                                                 const QVector<QString>& sentences) {
    auto definition = QSharedPointer<DictionarySubModelEEMeaningAndExample>::create();
    definition->setMeaning(meaning);
    definition->setSentences(sentences);
    return definition;
}

// The middle level of the English-English model: a part of speech that holds the definitions built
// by definition().
QSharedPointer<DictionarySubModelEEMeaning>
partOfSpeech(const QString& label,
             const QVector<QSharedPointer<DictionarySubModelEEMeaningAndExample>>& meanings) {
    auto part = QSharedPointer<DictionarySubModelEEMeaning>::create();
    part->setAttribute(label);
    part->setMeaningAndExamples(meanings);
    return part;
}

// Appends one model for each row of kKinds, thirteen in all, and leaves what `result` already
// holds in front of them.
void fillSections(DictionaryVector& result, const QString& word, const QString& voices) {
    for (const auto& kind : kKinds) {
        // section() gives the model its title and, for an exam kind, its flag; fillSection() adds
        // the contents afterwards.
        QSharedPointer<Dictionary> model = SampleResults::section(QLatin1String(kind.key));
        model->setWord(word);
        fillSection(model, word, voices);
        result.append(model);
    }
}
} // namespace

// Holds just the word, the title and the translate type. richWord() adds symbols, word forms and
// suggestions to such a model.
QSharedPointer<DictionaryModelBaseInfo> SampleResults::baseInfo(const QString& word, int translateType) {
    auto model = QSharedPointer<DictionaryModelBaseInfo>::create();
    model->setWord(word);
    model->setDictionaryName(title(QStringLiteral("dictionary_name_base_info")));
    model->setTranslateType(translateType);
    return model;
}

// Gives an empty model of the kind's own class, titled but without a word. A key that has no row
// still gives a model: a foreign one with whatever title the resources return for the key.
QSharedPointer<Dictionary> SampleResults::section(const QString& nameKey) {
    for (const auto& kind : kKinds) {
        if (nameKey == QLatin1String(kind.key)) {
            QSharedPointer<Dictionary> model = kind.make();
            model->setDictionaryName(title(nameKey));
            // The class alone does not say which exam a model is for, so the flag is taken from
            // the key: true for cetfour, false for cetsix.
            if (auto papers = model.dynamicCast<DictionaryModelCetPastPapers>())
                papers->setCetFour(nameKey == QLatin1String("dictionary_name_cetfour"));
            return model;
        }
    }
    return foreign(title(nameKey));
}

// Here `name` is used as the title directly, not as a resource key. The model is of the base
// class, so a cast to any particular kind gives null.
QSharedPointer<Dictionary> SampleResults::foreign(const QString& name) {
    auto model = QSharedPointer<Dictionary>::create();
    model->setDictionaryName(name);
    return model;
}

// The fullest sample: the base information with pronunciations, meanings, word forms and
// suggestions, followed by the sections. The base information has to stay the first entry, since
// fillSections() only appends.
DictionaryVector SampleResults::richWord(const QString& word, const QString& voiceBaseUrl) {
    auto model = baseInfo(word, DictionaryModelBaseInfo::TranslateOnlineWord);
    auto symbol = QSharedPointer<DictionarySubModelSymbol>::create();
    symbol->setPronounciationEn(QStringLiteral("əˈbændən"));
    symbol->setPronounciationAm(QStringLiteral("əˈbændən"));
    // Without a base address the sounds get a fixed one on the local machine. The sentence sounds
    // in fillSection() use the same choice, as `voices` is passed on.
    const QString voices = voiceBaseUrl.isEmpty() ? QStringLiteral("http://127.0.0.1:9/voice") : voiceBaseUrl;
    // The two texts go in with one arg() call, so a percent sign in the base address, as in "%20",
    // is left alone. The addresses differ in the folder: en, am or tts.
    symbol->setPronounciationEnUrl(QStringLiteral("%1/en/%2.mp3").arg(voices, word));
    symbol->setPronounciationAmUrl(QStringLiteral("%1/am/%2.mp3").arg(voices, word));
    symbol->setPronounciationTtsUrl(QStringLiteral("%1/tts/%2.mp3").arg(voices, word));
    // The parts get shorter, with four, two and one meanings, so a list with a single item is
    // covered too.
    symbol->setParts({part(QStringLiteral("vt."), {QStringLiteral("放弃"), QStringLiteral("抛弃"),
                                                   QStringLiteral("遗弃"), QStringLiteral("使屈从")}),
                      part(QStringLiteral("n."), {QStringLiteral("放任"), QStringLiteral("狂热")}),
                      part(QStringLiteral("adj."), {QStringLiteral("无拘无束的")})});
    model->setSymbols({symbol});
    // The level 3 is left out, so the list has a gap and cannot be replaced by its highest number.
    model->setDifficulty(QStringLiteral("0,1,2,4,5"));
    model->setFrequence(4);
    // The forms are glued on as well: for "abandon" the past and the done form are both
    // "abandoned", and the third person and the plural are both "abandons".
    model->setPast({word + QStringLiteral("ed")});
    model->setDone({word + QStringLiteral("ed")});
    model->setIng({word + QStringLiteral("ing")});
    model->setThird({word + QStringLiteral("s")});
    model->setPlural({word + QStringLiteral("s")});
    // Suggestions stand beside a full set of meanings here, so a reader of this model cannot take
    // their presence as a sign that the word was not found.
    model->setErrWords({offered(QStringLiteral("abundant"), QStringLiteral("adj."),
                                {QStringLiteral("大量的"), QStringLiteral("丰富的")}),
                        offered(QStringLiteral("abound"), QStringLiteral("vi."),
                                {QStringLiteral("大量存在"), QStringLiteral("充满")})});
    // One entry of base information and thirteen sections make fourteen entries.
    DictionaryVector result{model};
    fillSections(result, word, voices);
    return result;
}

// Two entries for the same word, a verb with two senses and a noun with one. The examples are
// numbered 1 to 4 across both entries, so no two share a sound.
QSharedPointer<DictionaryModelCollins> SampleResults::collins(const QString& word) {
    auto first = QSharedPointer<DictionarySubModelCollins>::create();
    first->setItem(word);
    first->setTran(QStringLiteral("放弃；抛弃"));
    first->setEntry(
        {collinsSense(
             QStringLiteral("VERB"), QStringLiteral("离弃；遗弃；抛弃"),
             QStringLiteral("If you %1 a place, thing, or person, you leave it permanently.").arg(word),
             {collinsExample(QStringLiteral("They had to %1 the car.").arg(word),
                             QStringLiteral("他们只得弃车。"), 1),
              collinsExample(QStringLiteral("His parents had %1ed him.").arg(word),
                             QStringLiteral("他的父母遗弃了他。"), 2)}),
         collinsSense(QStringLiteral("VERB"), QStringLiteral("放弃（想法或做法）"),
                      QStringLiteral("If you %1 an activity, you stop doing it.").arg(word),
                      {collinsExample(QStringLiteral("The search was %1ed at dusk.").arg(word),
                                      QStringLiteral("搜寻在黄昏时被放弃了。"), 3)})});
    // The phrasal verb has its phrase and nothing else set. The second entry gets no phrasal verbs
    // at all.
    auto phrase = QSharedPointer<DictionarySubModelCollinsPhvb>::create();
    phrase->setPhrase(word + QStringLiteral(" oneself to"));
    first->setPhvb({phrase});
    auto second = QSharedPointer<DictionarySubModelCollins>::create();
    second->setItem(word);
    second->setTran(QStringLiteral("放纵；放任"));
    second->setEntry(
        {collinsSense(QStringLiteral("N-UNCOUNT"), QStringLiteral("放纵；放任"),
                      QStringLiteral("If you do something with %1, you behave in a wild way.").arg(word),
                      {collinsExample(QStringLiteral("They danced with %1.").arg(word),
                                      QStringLiteral("他们纵情跳舞。"), 4)})});
    auto model = QSharedPointer<DictionaryModelCollins>::create();
    model->setWord(word);
    model->setDictionaryName(title(QStringLiteral("dictionary_name_collins")));
    model->setCollins({first, second});
    return model;
}

// The verb has one definition with two sentences and one with none; the noun has a single
// definition with one sentence.
QSharedPointer<DictionaryModelEE> SampleResults::englishEnglish(const QString& word) {
    auto model = QSharedPointer<DictionaryModelEE>::create();
    model->setWord(word);
    model->setDictionaryName(title(QStringLiteral("dictionary_name_eemean")));
    model->setMeanings(
        {partOfSpeech(QStringLiteral("verb"),
                      {definition(QStringLiteral("leave someone who needs or counts on you"),
                                  {QStringLiteral("The mother had to %1 her children.").arg(word),
                                   QStringLiteral("They had to %1 the ship.").arg(word)}),
                       definition(QStringLiteral("give up with the intent of never claiming again"), {})}),
         partOfSpeech(QStringLiteral("noun"),
                      {definition(QStringLiteral("the trait of lacking restraint or control"),
                                  {QStringLiteral("They danced with %1.").arg(word)})})});
    return model;
}

// Each letter gives one model, in the order of the letters, and a repeated letter gives a second
// model. "Bos" gives the base information, an Oxford model marked as not existing and an empty
// sentences model.
DictionaryVector SampleResults::tabs(const QString& kinds, const QString& word) {
    DictionaryVector result;
    for (const QChar kind : kinds) {
        // Collins and English-English come with contents, as their builders fill them; the other
        // letters give models with no contents. A character outside Latin-1 becomes 0 and so ends
        // in the default cases.
        QSharedPointer<Dictionary> model = kind == QLatin1Char('C')   ? collins(word)
                                           : kind == QLatin1Char('E') ? englishEnglish(word)
                                                                      : tabModel(kind.toLatin1());
        // Needed for the models from tabModel(), which have neither word nor name yet; for the two
        // filled ones it sets the same values again.
        model->setWord(word);
        model->setDictionaryName(tabTitle(kind.toLatin1()));
        // The base information is marked as an online word here, the type that richWord() gives it
        // too.
        if (auto baseInfo = model.dynamicCast<DictionaryModelBaseInfo>())
            baseInfo->setTranslateType(DictionaryModelBaseInfo::TranslateOnlineWord);
        result.append(model);
    }
    return result;
}

// Runs over the letters as tabs() does, so the title at an index belongs to the model at the same
// index there. No models are built for it.
QStringList SampleResults::titles(const QString& kinds) {
    QStringList found;
    for (const QChar kind : kinds)
        found.append(tabTitle(kind.toLatin1()));
    return found;
}
