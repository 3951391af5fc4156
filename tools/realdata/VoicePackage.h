#pragma once

#include "tools/realdata/SkipCounts.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

// Turns spoken words (WAV, 16-bit PCM at any rate) into a pronunciation package: each is
// brought to 8 kHz mono, encoded to AMR-NB by the program's own encoder and added to the
// package writer.
class VoicePackage {
public:
    VoicePackage();
    // False, counted in `skips`, when the sound cannot be read or encoded.
    bool add(const QString& word, const QByteArray& wav, SkipCounts& skips);
    bool write(const QString& path) const;
    int size() const { return m_words.size(); }

    // The samples of a 16-bit PCM WAV file, its channels mixed; empty when it is none.
    static QVector<qint16> samples(const QByteArray& wav, int& rate);
    static QVector<qint16> resample(const QVector<qint16>& in, int rate, int target);
    static QByteArray wavFile(const QVector<qint16>& samples, int rate);

private:
    QTemporaryDir m_work;
    QStringList m_words;
    QList<QByteArray> m_sounds;
};
