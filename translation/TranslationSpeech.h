#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class DownloadSession;

// Where the speech of a translation pane comes from. One sound file is kept per text and
// language, so the same text again plays from the voice folder without a request.
class TranslationSpeech : public QObject {
    Q_OBJECT
public:
    explicit TranslationSpeech(QObject* parent = nullptr);

    // "tts_lan=N" for a language code; "auto" by whether the text holds Chinese.
    static QString ttsParameter(const QString& language, const QString& text);
    static QString speechUrl(const QString& text, const QString& language);
    // "<voice folder>/tts-<MD5 of language and text>.wav"
    static QString cacheFile(const QString& text, const QString& language);

    // Either the kept file, or the URL whose download is kept once it has been played.
    struct Sound {
        QString url;
        QString localPath;
    };
    Sound sound(const QString& text, const QString& language);

private:
    void onDownloadSuccess(DownloadSession* session);

    // Download URL -> the file the sound is kept in.
    QHash<QString, QString> m_pending;
};
