#pragma once

#include <QLoggingCategory>
#include <QStringList>

// The program's diagnostics by area. Warnings always show; debug lines are off in the program
// and the tests unless asked for, e.g. QT_LOGGING_RULES="lexorin.*.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcApp)
Q_DECLARE_LOGGING_CATEGORY(lcLookup)
Q_DECLARE_LOGGING_CATEGORY(lcOffline)
Q_DECLARE_LOGGING_CATEGORY(lcStorage)
Q_DECLARE_LOGGING_CATEGORY(lcAudio)
Q_DECLARE_LOGGING_CATEGORY(lcNet)
Q_DECLARE_LOGGING_CATEGORY(lcConfig)
Q_DECLARE_LOGGING_CATEGORY(lcPage)

namespace LogCategories {
// Filter rules that turn the debug lines of every area off, except those of the categories
// named (e.g. "lexorin.storage"). QT_LOGGING_RULES overrides them.
QString quietRules(const QStringList& debugCategories = QStringList());
} // namespace LogCategories
