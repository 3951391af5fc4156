#pragma once

#include <QObject>
#include <QString>

class MainPageWebView;

// The object the Oxford page sees as "qtbridge": only the way back home. Page scripts
// reach every public slot, deleteLater included: the owner holds it by QPointer.
class JavascriptBridgeOxford : public QObject {
    Q_OBJECT
public:
    // Adds the bridge to the main frame of the view's page, if it has made one; the page
    // never owns it.
    void buildBridge(const QString& name, MainPageWebView* view);

public slots:
    void click_backToHome();

signals:
    void backToHome();
};
