/*
 * A value holder that can be filled in two ways: by parse from the service's JSON, or field by
 * field through the setters. Parse goes through private helpers for suggestions, word forms and
 * exam tags, and writes into the same fields the setters do. The setters check nothing, so the
 * numeric fields hold whatever they were given. The parts are outside parse and come only from
 * their setter.
 */
#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionarySubModelErrWord.h"
#include "dictionary/DictionarySubModelPart.h"
#include "dictionary/DictionarySubModelSymbol.h"

#include <QStringList>

// The resource key of the display name, not the name itself. DictionaryModel resolves the same key
// to pick this model out of a list.
extern const QString DICTIONARY_NAME_BASE_INFO;

// What a lookup result is built around: symbols and sounds, meanings by part of speech,
// word forms, exam tags, a machine translation, suggestions and confusable words.
class DictionaryModelBaseInfo : public Dictionary {
public:
    // What kind of record this is, as the result pages treat it.
    enum TRANSLATE_TYPE : int {
        // Also the value of a new model, and it stays when the JSON gives no readable type.
        TranslateOffline = 0,
        TranslateOnlineWord = 1,
        TranslateMachine = 2,
        TranslateNoEntry = 3,
    };
    // The language of the looked-up text.
    enum SOURCE_LANGUAGE_TYPE : int {
        // The start value, kept as long as no known language code has been read.
        SourceNone = 0,
        // From here on the numbers must equal those in the language table of the source file,
        // which stores them as plain ints.
        SourceZhCN = 1,
        SourceEnEU = 2,
        SourceDeDE = 3,
        SourceEsES = 4,
        SourceFrFR = 5,
        SourceJaJP = 6,
        SourceKoKR = 7,
    };
    using Symbols = QVector<QSharedPointer<DictionarySubModelSymbol>>;
    using ErrWords = QVector<QSharedPointer<DictionarySubModelErrWord>>;
    using Parts = QVector<QSharedPointer<DictionarySubModelPart>>;

    DictionaryModelBaseInfo() = default;
    ~DictionaryModelBaseInfo() override = default;
    bool parse(const Json::Value& baseInfo) override;

    // A plain int, not the enum, because the number comes from the service unchecked; a switch
    // over it needs a default case.
    int translateType() const { return m_translateType; }
    void setTranslateType(int v) { m_translateType = v; }
    int sourceLanguage() const { return m_sourceLanguage; }
    void setSourceLanguage(int v) { m_sourceLanguage = v; }
    int frequence() const { return m_frequence; }
    void setFrequence(int v) { m_frequence = v; }
    // This and the following word forms are lists, since a word can have several spellings of one
    // form; an empty list means that none is known.
    QVector<QString> plural() const { return m_plural; }
    void setPlural(QVector<QString> v) { m_plural = std::move(v); }
    QVector<QString> past() const { return m_past; }
    void setPast(QVector<QString> v) { m_past = std::move(v); }
    QVector<QString> done() const { return m_done; }
    void setDone(QVector<QString> v) { m_done = std::move(v); }
    QVector<QString> ing() const { return m_ing; }
    void setIng(QVector<QString> v) { m_ing = std::move(v); }
    QVector<QString> third() const { return m_third; }
    void setThird(QVector<QString> v) { m_third = std::move(v); }
    QVector<QString> er() const { return m_er; }
    void setEr(QVector<QString> v) { m_er = std::move(v); }
    QVector<QString> est() const { return m_est; }
    void setEst(QVector<QString> v) { m_est = std::move(v); }
    QVector<QString> prep() const { return m_prep; }
    void setPrep(QVector<QString> v) { m_prep = std::move(v); }
    QVector<QString> adv() const { return m_adv; }
    void setAdv(QVector<QString> v) { m_adv = std::move(v); }
    QVector<QString> verb() const { return m_verb; }
    void setVerb(QVector<QString> v) { m_verb = std::move(v); }
    QVector<QString> noun() const { return m_noun; }
    void setNoun(QVector<QString> v) { m_noun = std::move(v); }
    QVector<QString> adj() const { return m_adj; }
    void setAdj(QVector<QString> v) { m_adj = std::move(v); }
    QVector<QString> conn() const { return m_conn; }
    void setConn(QVector<QString> v) { m_conn = std::move(v); }
    // Tag numbers joined by commas without blanks, in the order of the JSON array, when parse
    // filled it.
    QString difficulty() const { return m_difficulty; }
    void setDifficulty(QString v) { m_difficulty = std::move(v); }
    QString translateMsg() const { return m_translateMsg; }
    void setTranslateMsg(QString v) { m_translateMsg = std::move(v); }
    QString translateResult() const { return m_translateResult; }
    void setTranslateResult(QString v) { m_translateResult = std::move(v); }
    QStringList suggestion() const { return m_suggestion; }
    void setSuggestion(QStringList v) { m_suggestion = std::move(v); }
    Symbols symbols() const { return m_symbols; }
    void setSymbols(Symbols v) { m_symbols = std::move(v); }
    // Returns a reference, unlike the other lists: it is valid only while the model lives, and
    // setErrWords changes what it shows.
    const ErrWords& errWords() const { return m_errWords; }
    void setErrWords(ErrWords v) { m_errWords = std::move(v); }
    // Parse does not touch these, so a model filled only from JSON has an empty list here.
    Parts parts() const { return m_parts; }
    void setParts(Parts v) { m_parts = std::move(v); }
    bool useLowerWord() const { return m_useLowerWord; }
    // Has to be called after parse, which overwrites the flag according to whether the JSON has
    // the member.
    void setUseLowerWord(bool v) { m_useLowerWord = v; }

private:
    // Parse calls these three only after checking that the member is an array, an object and an
    // array respectively; each replaces its field completely.
    void parseSuggestion(const Json::Value& list);
    void parseExchange(const Json::Value& exchange);
    void parseDifficulty(const Json::Value& tags);

    // The zeros mean TranslateOffline and SourceNone, so a model that was never filled already has
    // valid enum values.
    int m_translateType = 0;
    int m_sourceLanguage = 0;
    int m_frequence = 0;
    QVector<QString> m_plural, m_past, m_done, m_ing, m_third, m_er, m_est, m_prep, m_adv, m_verb, m_noun,
        m_adj, m_conn;
    QString m_difficulty;
    QString m_translateMsg;
    QString m_translateResult;
    QStringList m_suggestion;
    Symbols m_symbols;
    ErrWords m_errWords;
    Parts m_parts;
    bool m_useLowerWord = false;
};
