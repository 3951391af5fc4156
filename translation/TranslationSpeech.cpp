#include "translation/TranslationSpeech.h"

#include "foundation/AudioPlayer.h"
#include "foundation/Downloader.h"
#include "foundation/LogCategories.h"
#include "foundation/Utilities.h"
#include "foundation/config.h"

#include <QDebug>
#include <QFile>
#include <QTimer>

TranslationSpeech::TranslationSpeech(QObject* parent) : QObject(parent) {
    // The player is made first, so it has played a download before the file is renamed.
    AudioPlayer::getSharedPlayer();
    Downloader* downloader = Downloader::getSharedDownloader();
    connect(downloader, &Downloader::downloadSuccess, this, &TranslationSpeech::onDownloadSuccess);
    connect(downloader, &Downloader::downloadFailed, this,
            [this](DownloadSession* session) { m_pending.remove(session->param().initialUrl); });
}

QString TranslationSpeech::ttsParameter(const QString& language, const QString& text) {
    static const QHash<QString, int> codes{{QStringLiteral("en"), 1},    {QStringLiteral("zh-cn"), 8},
                                           {QStringLiteral("de-de"), 3}, {QStringLiteral("es-es"), 4},
                                           {QStringLiteral("fr-fr"), 5}, {QStringLiteral("ja-jp"), 6},
                                           {QStringLiteral("ko-kr"), 7}};
    const QString lower = language.toLower();
    int code = codes.value(lower, 1);
    if (lower == QLatin1String("auto"))
        code = Utilities::getSharedUtilities()->containsChinese(text) ? 8 : 1;
    return QStringLiteral("tts_lan=%1").arg(code);
}

QString TranslationSpeech::speechUrl(const QString& text, const QString& language) {
    Utilities* utilities = Utilities::getSharedUtilities();
    QString url = utilities->buildRequestUrlForSiteDictMobile(
        utilities->getTimestamp(), QStringLiteral("word"), QStringLiteral("translatetts"),
        config::getShared()->uuid());
    url += QStringLiteral("&word=") + utilities->urlEncode(text) + QLatin1Char('&') +
           ttsParameter(language, text);
    return url.replace(QLatin1Char(' '), QLatin1Char('+'));
}

QString TranslationSpeech::cacheFile(const QString& text, const QString& language) {
    const QString folder = Utilities::getSharedUtilities()->getCacheDir() + QStringLiteral("/voice");
    return QStringLiteral("%1/tts-%2.wav").arg(folder, QString::fromLatin1(Utilities::md5(language + text)));
}

TranslationSpeech::Sound TranslationSpeech::sound(const QString& text, const QString& language) {
    const QString kept = cacheFile(text, language);
    if (!Utilities::getSharedUtilities()->isEmptyFileOrNotExist(kept))
        return {QString(), kept};
    const QString url = speechUrl(text, language);
    m_pending.insert(url, kept);
    return {url, QString()};
}

// The session is freed after this signal: its path is taken now, and the file is renamed
// on the next pass, after the player has opened it.
void TranslationSpeech::onDownloadSuccess(DownloadSession* session) {
    const QString kept = m_pending.take(session->param().initialUrl);
    if (kept.isEmpty())
        return;
    const QString downloaded = session->downloadPath();
    QTimer::singleShot(0, this, [downloaded, kept] {
        if (QFile::exists(kept))
            QFile::remove(kept);
        if (!QFile::rename(downloaded, kept))
            qCDebug(lcPage) << "speech file not kept:" << downloaded;
    });
}
