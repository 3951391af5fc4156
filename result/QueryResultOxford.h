#pragma once

#include "result/JavascriptBridgeOxford.h"

#include <QPointer>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

class DictionaryModelOxford;
class DictionarySubModelOxfordBlock;
class DictionarySubModelOxfordPart;
class MainPageWebView;
class TemplateEngine;
namespace Ui {
class QueryResultOxfordClass;
}

// The Oxford tab of a full result: the headword, buttons for the entry's parts, and per
// part its phonetics, part-of-speech buttons, notices and one sense group per part of
// speech, whose blocks the block renderers below turn into HTML. It renders when shown.
class QueryResultOxford : public QWidget {
    Q_OBJECT
public:
    explicit QueryResultOxford(QWidget* parent = nullptr);
    ~QueryResultOxford() override;

    // The entry of the offline database; one spelled with capitals is also tried lower-cased.
    void fecthOxfordByWord(const QString& word);
    void setWordAndMeaning(const QString& word, QSharedPointer<DictionaryModelOxford> model);
    void fillOnePart(QSharedPointer<TemplateEngine>& engine,
                     const QSharedPointer<DictionarySubModelOxfordPart>& part, const QString& word,
                     const int& partIndex);
    void fontSizeChangedRefresh();

    // The block renderers: one block of a sense group to an HTML fragment. The counters
    // belong to the group and start at 0 in each.
    static QString blockToHtml(const QSharedPointer<DictionarySubModelOxfordBlock>& block, int& scenarioCount,
                               int& idiomCount, int& vphraseCount);
    static QString normalBlockToHtml(const QSharedPointer<DictionarySubModelOxfordBlock>& block);
    static QString scenarioBlockToHtml(const QSharedPointer<DictionarySubModelOxfordBlock>& block,
                                       int& count);
    static QString idiomBlockToHtml(const QSharedPointer<DictionarySubModelOxfordBlock>& block, int& count,
                                    const bool& isIdiom);
    static QString vphraseBlockToHtml(const QSharedPointer<DictionarySubModelOxfordBlock>& block, int& count);
    static QString idiomUsageBlockToHtml(const QSharedPointer<DictionarySubModelOxfordBlock>& block);
    // A number head: at least two characters, a final ".", a decimal number before it.
    static bool stringToInt(QString text, int& value);

    int renderings() const { return m_renderings; }
    MainPageWebView* webView() const;
    JavascriptBridgeOxford* bridge() const { return m_bridge; }

signals:
    // The page's home button: the dictionary page goes back to its home side.
    void backToHome();

private slots:
    void webView_javascriptWindowObjectCleared();
    void backToHomeClicked();

private:
    void makeBridge();
    QString groupToHtml(const QVector<QSharedPointer<DictionarySubModelOxfordBlock>>& group);

    QScopedPointer<Ui::QueryResultOxfordClass> ui;
    QString m_word;
    QSharedPointer<DictionaryModelOxford> m_model;
    QPointer<JavascriptBridgeOxford> m_bridge;
    int m_renderings = 0;
    // Blocks the page being rendered may still show.
    int m_blocksLeft = 0;
};
