#include "result/JavascriptBridgeOxford.h"

#include "result/MainPageWebView.h"

#include <QWebFrame>

void JavascriptBridgeOxford::buildBridge(const QString& name, MainPageWebView* view) {
    if (view && view->hasPage())
        view->page()->mainFrame()->addToJavaScriptWindowObject(name, this, QWebFrame::QtOwnership);
}

void JavascriptBridgeOxford::click_backToHome() {
    emit backToHome();
}
