/*
 * Adds up the skip counts and lists them one to a line, sorted by reason as QMap keeps its keys.
 */
#include "tools/realdata/SkipCounts.h"

int SkipCounts::total() const {
    int sum = 0;
    for (int n : m_counts)
        sum += n;
    return sum;
}

QString SkipCounts::report() const {
    QString text;
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
        text += QStringLiteral("  skipped %1: %2\n").arg(it.key()).arg(it.value());
    return text;
}
