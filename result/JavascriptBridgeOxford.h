#pragma once

#include <QObject>

// The object the Oxford page sees as "qtbridge": only the way back home. Page scripts
// reach every public slot, deleteLater included: the owner holds it by QPointer.
class JavascriptBridgeOxford : public QObject {
    Q_OBJECT
public slots:
    void click_backToHome();

signals:
    void backToHome();
};
