/*
 * Puts the bridge into the main frame's script window and passes the page's home click on as
 * backToHome.
 */
#include "result/JavascriptBridgeOxford.h"

#include <QString>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

void JavascriptBridgeOxford::buildBridge(const QString& name, QWebView* view) {
    if (view)
        view->page()->mainFrame()->addToJavaScriptWindowObject(name, this);
}

void JavascriptBridgeOxford::click_backToHome() {
    emit backToHome();
}
