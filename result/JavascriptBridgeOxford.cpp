#include "result/JavascriptBridgeOxford.h"

#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

void JavascriptBridgeOxford::buildBridge(const QString& name, QWebView* view) {
    QWebPage* page = view ? view->page() : nullptr;
    if (page && page->mainFrame())
        page->mainFrame()->addToJavaScriptWindowObject(name, this, QWebFrame::QtOwnership);
}

void JavascriptBridgeOxford::click_backToHome() {
    emit backToHome();
}
