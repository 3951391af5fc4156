/*
 * Defines the logging categories and builds filter rules that address them by name.
 */
#include "foundation/LogCategories.h"

Q_LOGGING_CATEGORY(lcApp, "lexorin.app")
Q_LOGGING_CATEGORY(lcLookup, "lexorin.lookup")
Q_LOGGING_CATEGORY(lcOffline, "lexorin.offline")
Q_LOGGING_CATEGORY(lcStorage, "lexorin.storage")
Q_LOGGING_CATEGORY(lcAudio, "lexorin.audio")
Q_LOGGING_CATEGORY(lcNet, "lexorin.net")
Q_LOGGING_CATEGORY(lcConfig, "lexorin.config")
Q_LOGGING_CATEGORY(lcPage, "lexorin.page")

namespace LogCategories {
QString quietRules(const QStringList& debugCategories) {
    // Later rules win in Qt, so the wildcard comes first: "lexorin.storage" then adds
    // "lexorin.storage.debug=true", which turns that one area back on.
    QString rules = QStringLiteral("lexorin.*.debug=false");
    for (const QString& category : debugCategories)
        rules += QStringLiteral("\n%1.debug=true").arg(category);
    return rules;
}
} // namespace LogCategories
