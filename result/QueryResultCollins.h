#pragma once

#include "result/JavascriptBridgeBaseInfo.h"

#include <QPointer>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

class DictionaryModelCollins;
class DictionarySubModelCollins;
class MainPageWebView;
class TemplateEngine;
namespace Ui {
class QueryResultCollinsClass;
}

// The Collins tab of a full result: per entry a lettered heading, numbered senses, example
// sentences with the word highlighted and a speaker each, and the entry's phrasal verbs.
// It renders when shown.
class QueryResultCollins : public QWidget {
    Q_OBJECT
public:
    explicit QueryResultCollins(QWidget* parent = nullptr);
    ~QueryResultCollins() override;

    void setWordAndMeaning(const QString& word, QSharedPointer<DictionaryModelCollins> model);
    void fontSizeChangedRefresh();
    void buildJsBridge();

    // The sentence, a service text that may carry markup, with every occurrence of word
    // marked; the result is HTML for the page.
    static QString highlighted(const QString& sentence, const QString& word);
    // The number of a sense by its zero-based place in its entry: ① to ⑳, then "21." on.
    static QString senseNumber(int index);

    int renderings() const { return m_renderings; }
    MainPageWebView* webView() const;
    JavascriptBridgeBaseInfo* bridge() const { return m_bridge; }

signals:
    // The page's home button: the dictionary page goes back to its home side.
    void backToHome();

public slots:
    void sentenceButtonClicked(QString strAudio, QString strCtrlName = QString());
    void sentenceButtonHovered(QString strAudio, QString strCtrlName = QString());
    void backToHomeClicked();

private slots:
    void webView_javascriptWindowObjectCleared();

private:
    void makeBridge();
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
    QPointer<JavascriptBridgeBaseInfo> m_bridge;
    int m_renderings = 0;
};
