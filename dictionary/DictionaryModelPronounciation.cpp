/*
 * Turns the AMR bytes of one record into files in the temporary folder and keeps both paths in the
 * model. Word, type and sound must be set before the conversion, since the first two make up the
 * file names. An existing WAV skips all the work, while an existing AMR file skips only the write.
 */
#include "dictionary/DictionaryModelPronounciation.h"

#include "foundation/AmrWaveSwitchModel.h"
#include "foundation/FileAccess.h"
#include "foundation/ReplacingFile.h"
#include "foundation/Utilities.h"

#include <QFile>
#include <QFileInfo>

const QString PRONOUNCIATION_KIND_NAME = QStringLiteral("语音字典");
const QString PRONOUNCIATION_AMR_FILE = QStringLiteral("%1lexorin_pronounciation_%2_%3.amr");
const QString PRONOUNCIATION_WAV_FILE = QStringLiteral("%1lexorin_pronounciation_%2_%3.wav");
const QString OFFLINE_VOICE_BRITISH = QStringLiteral("英音语音");
const QString OFFLINE_VOICE_AMERICAN = QStringLiteral("美音语音");

namespace {
// Converts into a temporary file beside the WAV path and gives it that name only when it
// holds at least one frame; the temporary file is gone afterwards in every case.
void convertIntoPlace(const QString& amrPath, const QString& wavPath) {
    ReplacingFile wav(wavPath);
    if (!wav.open())
        return;
    // The encoded paths are temporaries that live until this statement ends, so their pointers are
    // good for this call alone.
    const int frames = AmrWaveSwitchModel::getSharedModel()->DecodeAMRFileToWAVEFile(
        QFile::encodeName(amrPath).constData(), QFile::encodeName(wav.temporaryPath()).constData());
    if (frames > 0)
        wav.commitIfAbsent();
}
} // namespace

void DictionaryModelPronounciation::conventAmrVoiceToWavVoice() {
    // The digest covers the word only; the voice stands beside it in the name, so the two voices
    // of one word get separate files.
    const QString key = QString::fromLatin1(Utilities::md5(word()));
    const QString folder = Utilities::getSharedUtilities()->getTempDir();
    // A type other than the British package name, an empty one included, counts as American.
    const QString voice = type() == OFFLINE_VOICE_BRITISH ? QStringLiteral("en") : QStringLiteral("am");
    const QString amrPath = Utilities::fillFormat(PRONOUNCIATION_AMR_FILE, {folder, voice, key});
    const QString wavPath = Utilities::fillFormat(PRONOUNCIATION_WAV_FILE, {folder, voice, key});
    if (!QFileInfo::exists(wavPath)) {
        if (!QFileInfo::exists(amrPath))
            FileAccess::writeAtomically(amrPath, pronounciation());
        convertIntoPlace(amrPath, wavPath);
    }
    setPronounciationPath_Wav(wavPath);
    setPronounciationPath_Amr(amrPath);
}
