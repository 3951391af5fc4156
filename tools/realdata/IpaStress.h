#pragma once

#include <QString>
#include <QStringList>

// eSpeak NG writes a stress mark right before the stressed vowel ("kəmpjˈuːtə"); dictionaries
// print it at the start of the stressed syllable ("kəmˈpjuːtə"). The syllable's onset is the
// longest run of the consonants before the vowel that may begin an English word; at the start
// of a word all of them.
class IpaStress {
public:
    static QString placed(const QString& ipa);
    static bool isVowel(QChar c);
    // Anything but a vowel, a mark of length, stress or syllabicity, or a word boundary.
    static bool isConsonant(QChar c);

private:
    // The consonants as sounds: "tʃ" and "dʒ" are one each.
    static QStringList sounds(const QString& consonants);
    static bool isOnset(const QStringList& sounds);
};
