#include "tools/realdata/MeaningScore.h"

#include <QFile>
#include <algorithm>

namespace {
constexpr qint64 kMaxListBytes = 1024 * 1024;
} // namespace

bool MeaningScore::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxListBytes) {
        m_error = QStringLiteral("cannot read the word list %1").arg(path);
        return false;
    }
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (line.startsWith(QLatin1Char('#')) || fields.size() != 2 || fields.at(0).trimmed().isEmpty())
            continue;
        const QStringList accepted = fields.at(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!accepted.isEmpty())
            m_words.append({fields.at(0).trimmed(), accepted});
    }
    if (m_words.isEmpty())
        m_error = QStringLiteral("the word list %1 holds no word").arg(path);
    return !m_words.isEmpty();
}

void MeaningScore::score(const std::function<QStringList(const QString&)>& meaningsOf) {
    m_first = m_topThree = 0;
    m_misses.clear();
    for (const auto& entry : m_words) {
        const QString& word = entry.first;
        const QStringList& accepted = entry.second;
        const QStringList shown = meaningsOf(word).mid(0, 3);
        const auto isAccepted = [&accepted](const QString& meaning) { return accepted.contains(meaning); };
        m_first += !shown.isEmpty() && isAccepted(shown.first()) ? 1 : 0;
        if (std::any_of(shown.begin(), shown.end(), isAccepted))
            ++m_topThree;
        else
            m_misses.append(word + QStringLiteral(" (") + shown.join(QStringLiteral("; ")) +
                            QLatin1Char(')'));
    }
}

QString MeaningScore::report() const {
    return QStringLiteral(
               "Common words (%1): the first meaning is a standard translation for %2%, one of the "
               "first three for %3%")
        .arg(words())
        .arg(firstShare() * 100, 0, 'f', 1)
        .arg(topThreeShare() * 100, 0, 'f', 1);
}
