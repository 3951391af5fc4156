#pragma once

#include "dictionary/Dictionary.h"

#include <QByteArray>
#include <QString>

// The title of this kind, and the names of a record's files in the temporary folder:
// folder, voice ("en" or "am") and the MD5 digest of the word.
extern const QString PRONOUNCIATION_KIND_NAME;
extern const QString PRONOUNCIATION_AMR_FILE;
extern const QString PRONOUNCIATION_WAV_FILE;
// The names of the two voice packages, which a record carries as its type.
extern const QString OFFLINE_VOICE_BRITISH;
extern const QString OFFLINE_VOICE_AMERICAN;

// One word's pronunciation from an offline pronunciation package: the AMR sound and the
// WAV file made from it, which the pages hand to the player as a local file.
class DictionaryModelPronounciation : public Dictionary {
public:
    DictionaryModelPronounciation() = default;
    ~DictionaryModelPronounciation() override = default;

    QString name() const { return PRONOUNCIATION_KIND_NAME; }
    // The package the sound came from: OFFLINE_VOICE_BRITISH or OFFLINE_VOICE_AMERICAN.
    QString type() const { return m_type; }
    void setType(QString v) { m_type = std::move(v); }
    // A complete AMR-NB file.
    QByteArray pronounciation() const { return m_pronounciation; }
    void setPronounciation(QByteArray v) { m_pronounciation = std::move(v); }
    // Set by conventAmrVoiceToWavVoice(), also when no WAV could be made.
    QString pronounciationPath_Wav() const { return m_pronounciationPath_Wav; }
    void setPronounciationPath_Wav(QString v) { m_pronounciationPath_Wav = std::move(v); }
    QString pronounciationPath_Amr() const { return m_pronounciationPath_Amr; }
    void setPronounciationPath_Amr(QString v) { m_pronounciationPath_Amr = std::move(v); }

    // Writes the sound to the temporary folder and converts it to WAV, once per word and
    // voice: files of earlier lookups are used as they are. Files appear only whole, under
    // their final names, so a failed or concurrent conversion leaves nothing broken
    // behind; a conversion that gave no sound leaves no WAV, and the next call tries again.
    void conventAmrVoiceToWavVoice();

private:
    QString m_type;
    QByteArray m_pronounciation;
    QString m_pronounciationPath_Wav;
    QString m_pronounciationPath_Amr;
};
