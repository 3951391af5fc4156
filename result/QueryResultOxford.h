#pragma once

#include "result/JavascriptBridgeOxford.h"
#include "result/QueryResultTab.h"

#include <QScopedPointer>
#include <QSharedPointer>
#include <QString>

class DictionaryModelOxford;
class DictionarySubModelOxfordBlock;
class DictionarySubModelOxfordPart;
class TemplateEngine;
namespace Ui {
class QueryResultOxfordClass;
}

// The Oxford tab of a full result: the headword, buttons for the entry's parts, and per
// part its phonetics, part-of-speech buttons, notices and one sense group per part of
// speech, whose blocks the block renderers below turn into HTML. It renders when shown.
class QueryResultOxford : public QueryResultTab {
    Q_OBJECT
public:
    explicit QueryResultOxford(QWidget* parent = nullptr);
    ~QueryResultOxford() override;

    Kind kind() const override { return Kind::Oxford; }
    // The entry of the offline database; one spelled with capitals is also tried lower-cased.
    void fecthOxfordByWord(const QString& word);
    void setWordAndMeaning(const QString& word, QSharedPointer<DictionaryModelOxford> model);
    // Shows the result's own entry, which for an online answer was looked up lower-cased;
    // for a model without parts the tab reads the word's entry itself.
    void showResult(const QString& word, const QSharedPointer<Dictionary>& model) override;
    void fillOnePart(QSharedPointer<TemplateEngine>& engine,
                     const QSharedPointer<DictionarySubModelOxfordPart>& part, const QString& word,
                     const int& partIndex);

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
    JavascriptBridgeOxford* bridge() const;

private:
    QObject* makeBridge() override;
    QString groupToHtml(const QVector<QSharedPointer<DictionarySubModelOxfordBlock>>& group);

    QScopedPointer<Ui::QueryResultOxfordClass> ui;
    QString m_word;
    QSharedPointer<DictionaryModelOxford> m_model;
    int m_renderings = 0;
    // Blocks the page being rendered may still show.
    int m_blocksLeft = 0;
};
