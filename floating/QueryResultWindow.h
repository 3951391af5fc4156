#pragma once

#include "dictionary/Dictionary.h"
#include <memory>

#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class DictionaryModelBaseInfo;
class DictionarySubModelSymbol;
class JavascriptBridgeBaseInfo;
class MainPageWebView;
class Ui_QueryResultWindow;
class TemplateEngine;

// The layout of the floating page's head: 0, 1 and 2 add the copy button and the details
// link; 3 shows the word alone.
enum GrabSelectMiniPageType : int {
    GrabSelectMiniPageFull = 0,
    GrabSelectMiniPageCopy = 1,
    GrabSelectMiniPageDetail = 2,
    GrabSelectMiniPageWordOnly = 3,
};

// The content of the floating window: the basic meaning of a selected word in a web view
// 330 pixels wide, at most 300 high, that scrolls inside its area. It asks the lookup for
// the word, renders the answer the main window hands back, measures the page and then
// tells the frame to size and show itself. Page scripts call back through "qtbridge".
class QueryResultWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxViewHeight = 300;
    static constexpr int kHeadWidth = 220;

    explicit QueryResultWindow(QWidget* parent = nullptr);
    ~QueryResultWindow() override;

    void queryWord(const QString& word, DesktoFloatingWindowFlag flag);
    void setWordAndMeaning(const QString& word, const QVector<QSharedPointer<Dictionary>>& dicts,
                           SearchWordType type, GrabSelectMiniPageType page);
    void copyContent();
    void showClientWindow() {}
    QString getQueryWord() const { return m_word; }
    bool hasFocus() const;
    int getContentViewHeight() const;
    void addQueryHistory(QString word);
    MainPageWebView* webView() const;
    JavascriptBridgeBaseInfo* bridge() const;

signals:
    void sendResultLoadFinished(SearchWordType type);
    void sendClientButtonClicked();
    void resultWebViewFocusOut();
    void sendOpenUrl(QString url);
    void sendCopyInfoCollection();
    void operateWordBookWord(int operation);
    void wordClicked(QString word);
    void openSearchWordUrl(QString word);

public:
    // Not slots: the form would look for a "pronounceButton" to connect them to.
    void on_pronounceButton_clicked(QString pronType, QString strCtrlName = QString());
    void on_pronounceButton_hovered(QString pronType, QString strCtrlName = QString());

public slots:
    void onCopyResult(QString content);
    void onWordClick(const QString& word);
    void onOpenOnlineQuery(QString suggestionWord);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onAddObjectToJs();
    void resizeContentWebView(bool ok);
    void onContentWebViewLoadFinish();

private:
    void makeBridge();
    void processContentResult(const QSharedPointer<DictionaryModelBaseInfo>& base, SearchWordType type);
    void showHeadText(const QString& word, TemplateEngine& engine);
    void showPronunciation(const QSharedPointer<DictionarySubModelSymbol>& symbol, TemplateEngine& engine);
    void showMeanings(const QSharedPointer<DictionarySubModelSymbol>& symbol, bool chinese,
                      TemplateEngine& engine);
    void loadEmptySuggestionPage(const QStringList& list);
    void playByType(const QString& pronType);

    std::unique_ptr<Ui_QueryResultWindow> m_ui;
    int m_pageKind = 0;
    GrabSelectMiniPageType m_miniPageType = GrabSelectMiniPageWordOnly;
    DesktoFloatingWindowFlag m_windowFlag = DesktopFlagFloatingWindow;
    bool m_suggestionSwitch = false;
    QPointer<JavascriptBridgeBaseInfo> m_bridge;
    QString m_word;
    QString m_meaningText;
    QString m_enWavPath, m_amWavPath;
    QString m_enPron, m_amPron, m_enPronUrl, m_amPronUrl, m_ttsPronUrl, m_chPronUrl;
};
