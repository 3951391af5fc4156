#pragma once

#include "dictionary/Dictionary.h"
#include "result/BaseInfoArticle.h"
#include "result/QueryResultTab.h"

#include <QScopedPointer>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

class DictionaryModelAbbreviation;
class DictionaryModelAntonyms;
class DictionaryModelBaseInfo;
class DictionaryModelCetPastPapers;
class DictionaryModelDerivation;
class DictionaryModelIndustry;
class DictionaryModelNetwork;
class DictionaryModelPhrases;
class DictionaryModelSameAnalysises;
class DictionaryModelSentences;
class DictionaryModelSlang;
class DictionaryModelStemsAffixes;
class DictionaryModelSynonyms;
class DictionarySubModelErrWord;
class DictionarySubModelSymbol;
class JavascriptBridgeBaseInfo;
class TemplateEngine;
namespace Ui {
class QueryResultBaseInfoClass;
}

// The first tab of a full lookup result: the page of the word's base information and
// its sections (made by BaseInfoArticle) in a web view. Page scripts call back through the
// bridge "qtbridge": speakers, word clicks, the web search and the way back home.
class QueryResultBaseInfo : public QueryResultTab {
    Q_OBJECT
public:
    explicit QueryResultBaseInfo(QWidget* parent = nullptr);
    ~QueryResultBaseInfo() override;

    Kind kind() const override { return Kind::BaseInfo; }
    // Renders the result; the word enters the history with the meaning the page shows.
    void setWordAndMeaning(const QString& word, const QVector<QSharedPointer<Dictionary>>& dictionaries);
    // Renders the page again from the stored result.
    void fontSizeChangedRefresh() override;
    // Loads and paints the article of that word off screen (an empty one for no word), to
    // prepare the web engine; nothing enters the history.
    void prepareEngine(const QString& word, const QVector<QSharedPointer<Dictionary>>& dictionaries);

    // The base-information block, its error list and its pronunciation row.
    QString setBaseInfoPage(const QString& word, QSharedPointer<DictionaryModelBaseInfo> model);
    void setErrPage(const QVector<QSharedPointer<DictionarySubModelErrWord>>& errWords);
    static QString getFixOneLineWidthString(const QString& text, const QString& separator, int width);
    static QString getProunuceResult(DictionarySubModelSymbol* symbol, const QString& word,
                                     const QString& enWavPath, const QString& amWavPath);

    // The section renderers, one per dictionary kind.
    QString setSentencePage(const QString& word, QSharedPointer<DictionaryModelSentences> model);
    QString setCetPastPapers(const QString& word, QSharedPointer<DictionaryModelCetPastPapers> model,
                             bool isCetFour);
    QString setPhrasesPage(const QString& word, QSharedPointer<DictionaryModelPhrases> model);
    QString setSlangPage(const QString& word, QSharedPointer<DictionaryModelSlang> model);
    QString setStemsAffixesPage(const QString& word, QSharedPointer<DictionaryModelStemsAffixes> model);
    QString setAntonym(const QString& word, QSharedPointer<DictionaryModelAntonyms> model);
    QString setSynonym(const QString& word, QSharedPointer<DictionaryModelSynonyms> model);
    QString setSameAnalysisesPage(const QString& word, QSharedPointer<DictionaryModelSameAnalysises> model);
    QString setDerivationPage(const QString& word, QSharedPointer<DictionaryModelDerivation> model);
    QString setAbbreviationPage(const QString& word, QSharedPointer<DictionaryModelAbbreviation> model);
    QString setIndustryPage(const QString& word, QSharedPointer<DictionaryModelIndustry> model);
    QString setNetworkPage(const QString& word, QSharedPointer<DictionaryModelNetwork> model);
    // Marks the key words in a text already escaped for the page.
    void applyKeyWordHighLight(QString& text) const;
    // Where the English words at the start of a text end; -1 when the text is all English.
    int getEnglishWordsEnd(const QString& text) const;

    // The looked-up word, lower-cased when the lookup used the lower-cased word.
    QString wordAddedToWordbook() const;
    bool autoAddToWordbook(bool) { return true; }
    void setTabContent(QString title, int index, QSharedPointer<TemplateEngine> frame, QString html);
    void resetPronData();

    JavascriptBridgeBaseInfo* bridge() const;
    // True while a word clicked in the page is being looked up: the page's own script
    // is running, so the page must not be given the new word.
    bool isLookingUpFromPage() const { return m_lookingUpFromPage; }
    const QSet<QString>& keyWords() const { return m_article.keyWords(); }

signals:
    void openSearchWordUrl(QString word);
    void signalRefreshMiniHistoryList();
    // For the search box of whoever shows the page.
    void wordChosen(const QString& word);

public slots:
    void pronounceButtonClicked(QString num, QString strCtrlName = QString());
    void sentenceButtonClicked(QString strAudio, QString strCtrlName = QString());
    void pronounceButtonHovered(QString num, QString strCtrlName = QString());
    void sentenceButtonHovered(QString strAudio, QString strCtrlName = QString());
    void wordClicked(QString word);

private slots:
    void linkClickedSlot(const QUrl& url);
    void onSearchWordOnlineClicked(QString word);

private:
    QObject* makeBridge() override;
    bool showArticle(const QString& word, const QVector<QSharedPointer<Dictionary>>& dictionaries);
    void recordInHistory();
    bool takeSpeaker(const QString& strCtrlName);
    void playByNumber(const QString& num);

    QScopedPointer<Ui::QueryResultBaseInfoClass> ui;
    BaseInfoArticle m_article;
    QVector<QSharedPointer<Dictionary>> m_dictionaries;
    bool m_lookingUpFromPage = false;
};
