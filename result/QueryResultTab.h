#pragma once

#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

class Dictionary;
class MainPageWebView;

// What every tab of a full result shares: the web view of its form, the bridge that page
// scripts see as "qtbridge" in every document the view loads, the zoom, and the way back
// to the home page. The result page asks a tab what it shows instead of reading captions.
class QueryResultTab : public QWidget {
    Q_OBJECT
public:
    // The dictionaries that have a place in the tab order.
    enum class Kind { BaseInfo, Oxford, Collins, EnglishEnglish, Synthesize };

    ~QueryResultTab() override;

    virtual Kind kind() const = 0;
    // The tab comes up: it shows the result's model of its kind. The base information was
    // rendered when it was made and needs nothing more.
    virtual void showResult(const QString& word, const QSharedPointer<Dictionary>& model);
    // The font size changed: the view takes the zoom factor again; the page is not reloaded.
    virtual void fontSizeChangedRefresh();
    // Adds the bridge to the document the view shows, if it has made its page; a bridge
    // that page scripts deleted is made again first.
    void buildJsBridge();
    MainPageWebView* webView() const { return m_view; }

signals:
    // The page's home button: the dictionary page goes back to its home side.
    void backToHome();

public slots:
    void backToHomeClicked();

protected:
    explicit QueryResultTab(QWidget* parent);
    // For the tab's constructor, once its form is built: the view whose every document gets
    // the tab's bridge.
    void setUpView(MainPageWebView* view);
    // Makes the object page scripts see as "qtbridge", its signals connected to the tab (the
    // home button to backToHomeClicked). Page scripts reach its deleteLater, so a tab may
    // make several in its life; the tab deletes the last one.
    virtual QObject* makeBridge() = 0;
    // The bridge made last; null once page scripts deleted it.
    QObject* currentBridge() const { return m_bridge; }
    // Puts a rendered page into the view at the zoom of every result page.
    void showPage(const QString& html);

private slots:
    void webView_javascriptWindowObjectCleared();

private:
    MainPageWebView* m_view = nullptr;
    QPointer<QObject> m_bridge;
};
