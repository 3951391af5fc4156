#pragma once

#include "dictionary/Dictionary.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <json/json.h>

class DictionaryModelBaseInfo;
class DictionarySubModelPart;
class DictionarySubModelSymbol;
class JavascriptBridgeBaseInfo;
class MainPageWebView;

// Words of only ASCII letters, blanks, hyphens and apostrophes may go into the word book.
extern const QString NOT_EN_WORD_REG;

// The quick offline view of the word being typed: one fixed page, loaded at the first
// word, that pulls the word's data as one JSON text through the bridge on every refresh.
class QueryOfflineInfo : public QWidget {
    Q_OBJECT
public:
    explicit QueryOfflineInfo(QWidget* parent = nullptr);
    ~QueryOfflineInfo() override;

    void setWordAndMeaning(const QString& word, const QVector<QSharedPointer<Dictionary>>& dictionaries);
    void setWordAndMeaningJson(QSharedPointer<DictionaryModelBaseInfo> base);
    Json::Value getProunuceJson(QSharedPointer<DictionarySubModelSymbol> symbol);
    Json::Value getPartsJson(const QVector<QSharedPointer<DictionarySubModelPart>>& parts);
    Json::Value getExchangeJson(QSharedPointer<DictionaryModelBaseInfo> base);

    QString wordAndMeaningJson() const { return m_json; }
    // Made with the first word: the web engine starts with its first page, and the view
    // may never be needed.
    MainPageWebView* webView();
    // True once the page has loaded and may be refreshed in place.
    bool pageReady() const { return m_pageReady; }

signals:
    // A word clicked in the page is looked up: the answer to wait for is the one for it.
    void wordLookedUp(QString word);

public slots:
    void on_pronounceButton_clicked(QString num, QString strCtrlName);
    void on_pronounceButton_hovered(QString num, QString strCtrlName);
    void onWordClick(QString word);

private slots:
    QString getWordAndMeaningJson();
    void onBindToJs();
    void onAddWordBook(int posX, int posY);
    void onAddDefaultWordBook(int posX, int posY);
    void onPageLoaded(bool ok);

private:
    void makeBridge();
    void loadPageOnce();
    void refresh();

    MainPageWebView* m_webView = nullptr;
    QString m_word;
    QString m_enPron;
    QString m_enPronUrl;
    QString m_enPronWav;
    QString m_amPron;
    QString m_amPronUrl;
    QString m_amPronWav;
    QString m_chPronUrl;
    QString m_ttsPronUrl;
    // Page scripts reach deleteLater too: a page may delete its bridge.
    QPointer<JavascriptBridgeBaseInfo> m_bridge;
    QString m_json;
    bool m_pageRequested = false;
    bool m_pageReady = false;
};
