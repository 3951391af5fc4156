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
    // For the tab's constructor, once its form is built: the view it shows, and the class
    // of its bridge, which joins every document the view loads and leads its home button
    // to backToHomeClicked.
    template <class Bridge> void setUpView(MainPageWebView* view) {
        BridgeClass bridgeClass;
        bridgeClass.make = [](QueryResultTab* tab) -> QObject* {
            auto* bridge = new Bridge();
            connect(bridge, &Bridge::backToHome, tab, &QueryResultTab::backToHomeClicked);
            return bridge;
        };
        bridgeClass.add = [](QObject* bridge, const QString& name, MainPageWebView* into) {
            static_cast<Bridge*>(bridge)->buildBridge(name, into);
        };
        setUpView(view, bridgeClass);
    }
    // Connects the further signals of a new bridge to the tab. Page scripts reach the
    // bridge's deleteLater, so a tab may get several bridges in its life.
    virtual void wireBridge() {}
    template <class Bridge> Bridge* bridgeOf() const { return static_cast<Bridge*>(m_bridge.data()); }
    // Puts a rendered page into the view at the zoom of every result page.
    void showPage(const QString& html);

private slots:
    void webView_javascriptWindowObjectCleared();

private:
    struct BridgeClass {
        QObject* (*make)(QueryResultTab* tab) = nullptr;
        void (*add)(QObject* bridge, const QString& name, MainPageWebView* view) = nullptr;
    };
    void setUpView(MainPageWebView* view, const BridgeClass& bridgeClass);
    void makeBridge();

    MainPageWebView* m_view = nullptr;
    BridgeClass m_bridgeClass;
    QPointer<QObject> m_bridge;
};
