#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class DownloadSession;
class QWidget;

// Speech of a translation pane. One sound file is kept per text and language, so the same
// text again plays from the voice folder without a request.
class TranslationSpeech : public QObject {
    Q_OBJECT
public:
    explicit TranslationSpeech(QObject* parent = nullptr);

    // "tts_lan=N" for a language code; "auto" by whether the text holds Chinese.
    static QString ttsParameter(const QString& language, const QString& text);
    static QString speechUrl(const QString& text, const QString& language);
    // "<voice folder>/tts-<MD5 of language and text>.wav"
    static QString cacheFile(const QString& text, const QString& language);

    // Plays the text with the control as the player's current play control.
    void speak(QWidget* control, const QString& text, const QString& language);

private:
    void onDownloadSuccess(DownloadSession* session);

    // Download URL -> the file the sound is kept in.
    QHash<QString, QString> m_pending;
};
