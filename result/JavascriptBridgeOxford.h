#pragma once

#include <QObject>

class QString;
class QWebView;

// The object the Oxford page sees as "qtbridge": only the way back home. Page scripts
// reach every public slot, deleteLater included: the owner holds it by QPointer.
class JavascriptBridgeOxford : public QObject {
    Q_OBJECT
public:
    // Puts the bridge into the script window of the view's document under name; the page
    // never owns it.
    void buildBridge(const QString& name, QWebView* view);

public slots:
    void click_backToHome();

signals:
    void backToHome();
};
