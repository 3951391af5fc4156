/*
 * Builds the address for hearing a text: a signed base URL from Utilities, then the encoded text
 * and a number for the language. It only makes the string and sends nothing.
 */
#include "translation/TranslationSpeech.h"

#include "foundation/Utilities.h"
#include "foundation/config.h"

#include <QHash>

QString TranslationSpeech::ttsParameter(const QString& language, const QString& text) {
    static const QHash<QString, int> codes{{QStringLiteral("en"), 1},    {QStringLiteral("zh-cn"), 8},
                                           {QStringLiteral("de-de"), 3}, {QStringLiteral("es-es"), 4},
                                           {QStringLiteral("fr-fr"), 5}, {QStringLiteral("ja-jp"), 6},
                                           {QStringLiteral("ko-kr"), 7}};
    const QString lower = language.toLower();
    // Case does not matter, and a language not in the table falls back to 1: "fr-FR" gives
    // tts_lan=5, "it-it" gives tts_lan=1. "auto" is not in the table either and is settled next by
    // the text.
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
    // In a query a plus stands for a space, so no bare space is left in the address.
    return url.replace(QLatin1Char(' '), QLatin1Char('+'));
}
