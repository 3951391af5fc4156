#include "result/CircledNumber.h"

namespace {
// ① to ⑳, ㉑ to ㉟ and ㊱ to ㊿ stand in three runs of their own.
const struct {
    int first;
    int count;
    ushort code;
} kRuns[] = {{0, 20, 0x2460}, {20, 15, 0x3251}, {35, 15, 0x32B1}};
} // namespace

QString CircledNumber::circled(int position) {
    for (const auto& run : kRuns) {
        if (position >= run.first && position < run.first + run.count)
            return QString(QChar(ushort(run.code + position - run.first)));
    }
    return QString();
}

QString CircledNumber::text(int position) {
    const QString mark = circled(position);
    return mark.isEmpty() ? QStringLiteral("(%1)").arg(position + 1) : mark;
}
