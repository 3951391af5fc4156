/*
 * Passes page console output to the log under a fixed prefix, with its source and line number.
 */
#include "result/ResultWebPage.h"

#include "foundation/LogCategories.h"

#include <QDebug>

const char* const ResultWebPage::kScriptMessagePrefix = "page script:";

void ResultWebPage::javaScriptConsoleMessage(const QString& message, int lineNumber,
                                             const QString& sourceID) {
    // Without noquote, QDebug would wrap each QString in quotes and escape those inside the
    // message.
    qCWarning(lcPage).noquote() << kScriptMessagePrefix << message << "at" << sourceID << "line"
                                << lineNumber;
}
