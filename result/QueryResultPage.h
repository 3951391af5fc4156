#pragma once

#include "dictionary/Dictionary.h"
#include "result/QueryResultTab.h"

#include <QMap>
#include <QPointer>
#include <QScopedPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>

class DictionaryModelBaseInfo;
class JavascriptBridgeBaseInfo;
class MainPageWebView;
class QueryResultBaseInfo;
class TabWidgetMovable;
namespace Ui {
class QueryResultPageClass;
}

// The result area of the dictionary page: one lookup result at a time, as dictionary
// tabs (stack page 0), the suggestion page (1), the offline no-result page (2) or the
// offline result (3). The base-information tab renders when it is made, the other tabs
// each time they are shown; tabs keep the order the user dragged them into. The first
// page made registers itself and wires its pages; a second one only shows what it is given.
class QueryResultPage : public QWidget {
    Q_OBJECT
public:
    enum StackPage { TabsPage = 0, SuggestionPage = 1, OfflineNoResultPage = 2, OfflineResultPage = 3 };

    explicit QueryResultPage(QWidget* parent = nullptr);
    ~QueryResultPage() override;

    void initialize() {}
    void setWordAndMeaning(const QString& word, const QVector<QSharedPointer<Dictionary>>& dicts);
    void setWordAndMeaningFromOffline(const QString& word, const QVector<QSharedPointer<Dictionary>>& dicts);
    int stackWidgetCurrentIndex() const;
    // The tab shown; -1 while there is none.
    int currentIndex() const;
    // Asks again for the word shown and reopens the current tab with the answer, while the
    // result side is up, as the page's owner tells through the function it hands here.
    void refreshResult();
    void setResultSideCheck(std::function<bool()> resultSideShown);
    // Makes the base-information view of the next word now and has it prepare the web
    // engine, for a quiet moment after start.
    void prepareEngine();
    // Renders every tab again after a change of the font size.
    void refreshResultPage(int);
    void playAutoAudio() {}

    // The suggestion page: the words offered for a word no dictionary knows.
    QStringList getSuggestWord(QSharedPointer<DictionaryModelBaseInfo> baseInfo);
    QString getBaseInfoFromOfflineDictionary(const QString& word);
    void loadEmptySuggestionPage(const QStringList& entries);

    QString word() const { return m_word; }
    QStringList suggestions() const { return m_suggestions; }
    // The dictionary titles in the order their tabs are made.
    QVector<QString> dictionaryNameOrder() const { return m_dictNameOrder; }
    TabWidgetMovable* tabWidget() const;
    MainPageWebView* suggestionView() const;
    JavascriptBridgeBaseInfo* bridge() const;

signals:
    void wheelChangeIndex(int index);
    void changeQueryWordContent(QString word);
    // A word looked up from the typing preview, which enters no history.
    void wordLookedUp(QString word);
    void openSearchWordUrl(QString);
    // A tab's home button: the dictionary page goes back to its home side.
    void backToHome();

protected slots:
    void onAddEmptyPageBridge();
    void onOpenOnlineQuery(QString word);
    void onSearchSuggestionWord(QString suggestionWord);
    void loadTabContent(int index);
    void moveTabOrder(int from, int to);

private slots:
    void onEnterClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void registerAndConnect();
    void makeBridge();
    void initDictornaryNnameOrder();
    void setDictornaryNnameOrder() {}
    void showSuggestionPage(const QString& word, const QStringList& suggestions);
    void removeTabs();
    void indexResult(const QVector<QSharedPointer<Dictionary>>& dicts);
    QueryResultTab* makeTab(QueryResultTab::Kind kind, const QVector<QSharedPointer<Dictionary>>& dicts);
    // The tab at index; null for none.
    QueryResultTab* tabAt(int index) const;
    void loadWordAndMeaningByIndex(int index);

    QString m_word;
    QPointer<JavascriptBridgeBaseInfo> m_bridge;
    bool m_refreshPending = false;
    // The last word's base-information view, kept for the next word: making a web view
    // and its page costs more than filling it again.
    QPointer<QueryResultBaseInfo> m_spareBaseInfo;
    // Of the other kinds, a tab the last word made and never showed: its view is still
    // empty, and its page is ready for the next word's tab of that kind.
    QMap<QueryResultTab::Kind, QPointer<QueryResultTab>> m_spareTabs;
    // The tabs of the word shown that have been asked to show their model.
    QSet<QueryResultTab*> m_filledTabs;

    QueryResultBaseInfo* makeBaseInfoView();
    QueryResultTab* newTab(QueryResultTab::Kind kind);
    int m_savedTab = 0;
    std::function<bool()> m_resultSideShown;
    QScopedPointer<Ui::QueryResultPageClass> ui;
    // The result's models that have a tab, by kind.
    QMap<QueryResultTab::Kind, QSharedPointer<Dictionary>> m_shown;
    QVector<QString> m_dictNameOrder;
    QMap<QString, QueryResultTab::Kind> m_kindOfName;
    QStringList m_suggestions;
    // The word the suggestion page stands for: its web search looks for it.
    QString m_notFoundWord;
    int m_currentTab = 0;
    // The lookup whose word the history has last recorded, and that word.
    // Off while the tabs are rebuilt, so that removing and adding tabs loads nothing.
    bool m_tabLoadingEnabled = false;
};
