#include "result/QueryResultTab.h"

#include "foundation/ChildSignals.h"
#include "foundation/GlobalVariables.h"
#include "result/MainPageWebView.h"
#include "result/ResultZoom.h"

#include <QUrl>

QueryResultTab::QueryResultTab(QWidget* parent) : QWidget(parent) {}

QueryResultTab::~QueryResultTab() {
    ChildSignals::cut(this);
    delete m_bridge;
}

// The view makes its page on first use; the bridge joins every document it loads.
void QueryResultTab::setUpView(MainPageWebView* view, const BridgeClass& bridgeClass) {
    m_view = view;
    m_bridgeClass = bridgeClass;
    makeBridge();
    connect(view, &MainPageWebView::javaScriptWindowObjectCleared, this,
            &QueryResultTab::webView_javascriptWindowObjectCleared);
}

void QueryResultTab::makeBridge() {
    m_bridge = m_bridgeClass.make(this);
    wireBridge();
}

void QueryResultTab::buildJsBridge() {
    if (!m_bridge)
        makeBridge();
    m_bridgeClass.add(m_bridge, QT_BRIDGE_NAME, m_view);
}

void QueryResultTab::webView_javascriptWindowObjectCleared() {
    buildJsBridge();
}

void QueryResultTab::showResult(const QString&, const QSharedPointer<Dictionary>&) {}

void QueryResultTab::fontSizeChangedRefresh() {
    if (m_view->hasPage())
        m_view->setZoomFactor(GetZoomFactor());
}

void QueryResultTab::showPage(const QString& html) {
    m_view->setZoomFactor(GetZoomFactor());
    m_view->setHtml(html, QUrl());
}

void QueryResultTab::backToHomeClicked() {
    emit backToHome();
}
