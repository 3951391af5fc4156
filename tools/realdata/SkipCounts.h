#pragma once

#include <QMap>
#include <QString>

// Records of the sources that the data build left out, counted by reason; printed at the end.
class SkipCounts {
public:
    void add(const QString& reason, int count = 1) { m_counts[reason] += count; }
    int count(const QString& reason) const { return m_counts.value(reason); }
    int total() const;
    QString report() const;

private:
    QMap<QString, int> m_counts;
};
