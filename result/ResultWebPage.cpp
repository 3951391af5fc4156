#include "result/ResultWebPage.h"

#include <QDebug>

const char* const ResultWebPage::kScriptMessagePrefix = "page script:";

void ResultWebPage::javaScriptConsoleMessage(const QString& message, int lineNumber,
                                             const QString& sourceID) {
    qDebug().noquote() << kScriptMessagePrefix << message << "at" << sourceID << "line" << lineNumber;
}
