// eSpeak NG's recorded output as it may be found, one file per piece of the input: words.txt,
// en-gb.ipa, then a WAV file. The IPA read for each word is a usable line of its own, and the
// WAV reader gives samples that, written again as a WAV file, read back the same.
#include "fuzz/FuzzSupport.h"
#include "tools/realdata/SpeechSource.h"
#include "tools/realdata/VoicePackage.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    const QString folder = FuzzSupport::freshFolder(QStringLiteral("speech"));
    const QList<QByteArray> pieces = FuzzSupport::pieces(data, size);
    FuzzSupport::writeFile(folder + QStringLiteral("/words.txt"), pieces.value(0));
    FuzzSupport::writeFile(folder + QStringLiteral("/en-gb.ipa"), pieces.value(1));
    QStringList words = QString::fromUtf8(pieces.value(0)).split(QLatin1Char('\n'));
    words << QStringLiteral("absent") << QString();
    SkipCounts skips;
    const QHash<QString, QString> ipa =
        SpeechSource::recorded(folder).ipa(words, QStringLiteral("en-gb"), skips);
    for (auto it = ipa.constBegin(); it != ipa.constEnd(); ++it) {
        FUZZ_CHECK(SpeechSource::sayable(it.key()), it.key());
        FUZZ_CHECK(!it.value().isEmpty() && !it.value().contains(QLatin1Char('|')) &&
                       !it.value().contains(QLatin1Char('\n')),
                   it.value());
    }

    const QByteArray wav = pieces.value(2);
    QDir().mkpath(folder + QStringLiteral("/en-gb"));
    FuzzSupport::writeFile(folder + QStringLiteral("/en-gb/word.wav"), wav);
    const QList<QByteArray> spoken =
        SpeechSource::recorded(folder).speak({QStringLiteral("word")}, QStringLiteral("en-gb"));
    FUZZ_CHECK(spoken.size() == 1, QString::number(spoken.size()));
    int rate = 0;
    const QVector<qint16> samples = VoicePackage::samples(spoken.first(), rate);
    if (!samples.isEmpty()) {
        int again = 0;
        FUZZ_CHECK(VoicePackage::samples(VoicePackage::wavFile(samples, rate), again) == samples &&
                       again == rate,
                   QString::number(rate));
        const QVector<qint16> resampled = VoicePackage::resample(samples, rate, 8000);
        FUZZ_CHECK(
            qAbs(resampled.size() - qint64(samples.size()) * 8000 / rate) <= 1,
            QStringLiteral("%1 samples at %2 became %3").arg(samples.size()).arg(rate).arg(resampled.size()));
    }
    return 0;
}
