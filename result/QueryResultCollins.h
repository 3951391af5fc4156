#pragma once

#include "result/JavascriptBridgeBaseInfo.h"
#include "result/QueryResultTab.h"

#include <QScopedPointer>
#include <QSharedPointer>
#include <QString>

class DictionaryModelCollins;
class DictionarySubModelCollins;
class TemplateEngine;
namespace Ui {
class QueryResultCollinsClass;
}

// The Collins tab of a full result: per entry a lettered heading, numbered senses, example
// sentences with the word highlighted and a speaker each, and the entry's phrasal verbs.
// It renders when shown.
class QueryResultCollins : public QueryResultTab {
    Q_OBJECT
public:
    explicit QueryResultCollins(QWidget* parent = nullptr);
    ~QueryResultCollins() override;

    Kind kind() const override { return Kind::Collins; }
    void setWordAndMeaning(const QString& word, QSharedPointer<DictionaryModelCollins> model);
    void showResult(const QString& word, const QSharedPointer<Dictionary>& model) override;

    // The sentence, a service text that may carry markup, with every occurrence of word
    // marked; the result is HTML for the page.
    static QString highlighted(const QString& sentence, const QString& word);
    // The number of a sense by its zero-based place in its entry: ① to ⑳, then "21." on.
    static QString senseNumber(int index);

    int renderings() const { return m_renderings; }
    JavascriptBridgeBaseInfo* bridge() const;

public slots:
    void sentenceButtonClicked(QString strAudio, QString strCtrlName = QString());
    void sentenceButtonHovered(QString strAudio, QString strCtrlName = QString());

private:
    QObject* makeBridge() override;
    // What one page may still show; the sentence buttons are counted over the page.
    struct Budget {
        int senses = 120;
        int phrases = 120;
        int buttons = 0;
    };
    void appendEntry(TemplateEngine& engine, const DictionarySubModelCollins& entry, int index,
                     Budget& budget);

    QScopedPointer<Ui::QueryResultCollinsClass> ui;
    QString m_word;
    QSharedPointer<DictionaryModelCollins> m_model;
    int m_renderings = 0;
};
