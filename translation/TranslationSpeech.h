#pragma once

#include <QString>

// The address of the speech of a translation pane: the speech service's URL for a text and
// a language, signed with the time of the asking.
class TranslationSpeech {
public:
    // "tts_lan=N" for a language code; "auto" by whether the text holds Chinese.
    static QString ttsParameter(const QString& language, const QString& text);
    static QString speechUrl(const QString& text, const QString& language);
};
