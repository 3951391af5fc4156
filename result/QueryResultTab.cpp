#include "result/QueryResultTab.h"

#include "foundation/GlobalVariables.h"
#include "result/JavascriptBridgeBaseInfo.h"
#include "result/JavascriptBridgeOxford.h"
#include "result/MainPageWebView.h"
#include "result/ResultZoom.h"

#include <QUrl>

QueryResultTab::QueryResultTab(QWidget* parent) : QWidget(parent) {}

QueryResultTab::~QueryResultTab() {
    delete m_bridge;
}

// The bridge joins every document the view loads.
void QueryResultTab::setUpView(MainPageWebView* view) {
    m_view = view;
    m_bridge = makeBridge();
    connect(view, &MainPageWebView::javaScriptWindowObjectCleared, this,
            &QueryResultTab::webView_javascriptWindowObjectCleared);
}

// The page never owns the bridge. A page bridge also learns its frame and view, through
// which its owner runs the page's scripts.
void QueryResultTab::buildJsBridge() {
    if (!m_bridge)
        m_bridge = makeBridge();
    if (auto* bridge = qobject_cast<JavascriptBridgeBaseInfo*>(m_bridge))
        bridge->buildBridge(QT_BRIDGE_NAME, m_view);
    else if (auto* oxford = qobject_cast<JavascriptBridgeOxford*>(m_bridge))
        oxford->buildBridge(QT_BRIDGE_NAME, m_view);
}

void QueryResultTab::webView_javascriptWindowObjectCleared() {
    buildJsBridge();
}

void QueryResultTab::showResult(const QString&, const QSharedPointer<Dictionary>&) {}

void QueryResultTab::fontSizeChangedRefresh() {
    m_view->setZoomFactor(GetZoomFactor());
}

void QueryResultTab::showPage(const QString& html) {
    m_view->setZoomFactor(GetZoomFactor());
    m_view->setHtml(html, QUrl());
}

void QueryResultTab::backToHomeClicked() {
    emit backToHome();
}
