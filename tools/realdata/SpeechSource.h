#pragma once

#include "tools/realdata/SkipCounts.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// IPA and spoken words from eSpeak NG: either by running the program (en-gb-x-rp and en-us
// voices), or from a folder of its recorded output (words.txt, one word a line; for each
// voice VOICE.ipa, the program's --ipa lines for those words, and VOICE/WORD.wav).
class SpeechSource {
public:
    static SpeechSource program(const QString& path, int jobs);
    static SpeechSource recorded(const QString& folder);

    bool isUsable() const { return !m_program.isEmpty() || !m_folder.isEmpty(); }
    // The IPA of each word that the voice can say, as learners' dictionaries write its accent
    // (IpaNotation), stress marks at the start of their syllables; words it cannot say are
    // counted in `skips`.
    QHash<QString, QString> ipa(const QStringList& words, const QString& voice, SkipCounts& skips) const;
    // The spoken words as WAV files, in the order asked; an empty array where none was made.
    QList<QByteArray> speak(const QStringList& words, const QString& voice) const;

    // Words that IPA is asked for: letters, with blanks, hyphens and apostrophes inside.
    static bool sayable(const QString& word);

private:
    QStringList ipaInHalves(const QStringList& words, const QString& voice) const;
    static QStringList ipaArguments(const QString& voice);
    static QByteArray ipaInput(const QStringList& words);
    // Runs the program once per argument list (the last one repeated for further inputs),
    // `m_jobs` at a time; each run's output, empty where it failed.
    QList<QByteArray> runAll(const QList<QStringList>& arguments, const QList<QByteArray>& inputs) const;
    // A recording of several words parted by long pauses, as one WAV file per word.
    static QList<QByteArray> splitAtPauses(const QByteArray& wav);
    QStringList recordedIpa(const QStringList& words, const QString& voice) const;

    QString m_program;
    QString m_folder;
    int m_jobs = 1;
};
