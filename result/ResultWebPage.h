#pragma once

#include <QWebPage>

// The web page of every result view. Page scripts are ours, so a message from their
// console is a fault worth seeing: it is a warning.
class ResultWebPage : public QWebPage {
    Q_OBJECT
public:
    static const char* const kScriptMessagePrefix;

    explicit ResultWebPage(QObject* parent = nullptr) : QWebPage(parent) {}

protected:
    void javaScriptConsoleMessage(const QString& message, int lineNumber, const QString& sourceID) override;
};
