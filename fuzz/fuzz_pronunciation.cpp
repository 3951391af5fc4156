// Pronunciation packages and their AMR sounds. A first byte below 128 takes the rest as a
// package and looks its sample words up twice, sound converted to WAV; otherwise the rest
// is an AMR file, converted to WAV, whose size must match the frames it reports.
#include "dictionary/DictionaryModelPronounciation.h"
#include "foundation/AmrWaveSwitchModel.h"
#include "fuzz/FuzzSupport.h"
#include "offline/OfflinePronounciationReader.h"

#include <QFile>
#include <QFileInfo>

namespace {
const char* const kWords[] = {"abandon", "apple", "good", "hello", "word", "a", "zzzz"};

// Gives one digit per word in the order of kWords: "0100000" means that only "apple" was found.
// The digit tells whether there is a record, not what it holds.
QString lookups(const QSharedPointer<OfflineDictionaryPronounciationInfo>& package) {
    QString found;
    for (const char* word : kWords) {
        const auto record =
            OfflinePronounciationReader::queryPronounciationOffline(QLatin1String(word), package);
        found += record ? QLatin1Char('1') : QLatin1Char('0');
    }
    return found;
}

void package(const QString& folder, const QByteArray& bytes, bool british) {
    const QString path = folder + QStringLiteral("/voice.v00");
    FuzzSupport::writeFile(path, bytes);
    const auto info = OfflinePronounciationReader::installPronounciationFrom(
        path, british ? OFFLINE_VOICE_BRITISH : OFFLINE_VOICE_AMERICAN);
    // A refused package is a valid outcome and ends the input here.
    if (!info)
        return;
    const QString first = lookups(info);
    FUZZ_CHECK(lookups(info) == first, first);
}

void amr(const QString& folder, const QByteArray& bytes) {
    const QString amrPath = folder + QStringLiteral("/in.amr");
    const QString wavPath = folder + QStringLiteral("/out.wav");
    FuzzSupport::writeFile(amrPath, bytes);
    // The folder is shared by all inputs, so an earlier out.wav could otherwise be measured in
    // place of this input's output.
    QFile::remove(wavPath);
    // The encoded names are temporaries that live until the call returns, which keeps both
    // constData pointers valid throughout it.
    const int frames = AmrWaveSwitchModel::getSharedModel()->DecodeAMRFileToWAVEFile(
        QFile::encodeName(amrPath).constData(), QFile::encodeName(wavPath).constData());
    FUZZ_CHECK(frames >= 0 && frames <= AmrWaveSwitchModel::kMaxFrames, QString::number(frames));
    // Zero frames is an accepted result, and the size of the file is then not looked at.
    if (frames > 0) {
        // The header plus two bytes for each sample; frames is widened first so that the product
        // is computed in 64 bits.
        const qint64 expected =
            AmrWaveSwitchModel::kWaveHeaderSize + qint64(frames) * AmrWaveSwitchModel::kSamplesPerFrame * 2;
        FUZZ_CHECK(QFileInfo(wavPath).size() == expected, QString::number(QFileInfo(wavPath).size()));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    if (size < 1)
        return 0;
    static const QString folder = FuzzSupport::freshFolder(QStringLiteral("voices"));
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    // A first byte of 4 installs the rest as a British package, 5 as an American one, and 200
    // decodes it as AMR.
    if (data[0] < 128)
        package(folder, rest, data[0] % 2 == 0);
    else
        amr(folder, rest);
    return 0;
}
