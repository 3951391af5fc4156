// Converts one word's sound the way a lookup does, in a process of its own.
// Usage: convert_word WORD VOICE AMR_FILE   (prints the WAV path)
#include "dictionary/DictionaryModelPronounciation.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    QFile sound(args.at(3));
    if (!sound.open(QIODevice::ReadOnly))
        return 1;
    DictionaryModelPronounciation record;
    record.setWord(args.at(1));
    record.setType(args.at(2));
    record.setPronounciation(sound.readAll());
    record.conventAmrVoiceToWavVoice();
    std::printf("%s\n", qPrintable(record.pronounciationPath_Wav()));
    return 0;
}
