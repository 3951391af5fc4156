/*
 * Validates a request's query against a table of expected parameters and decodes the word it
 * carries. Names, order and fixed values are judged on the raw target, while timestamp, uuid and
 * signature are judged on the request's parsed query. Run failedParameters before indexing into
 * the raw items, since its count check is what keeps those indexes in range.
 */
#include "tools/standin/routes/RequestChecks.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>

namespace {
// Decoding puts U+FFFD in place of malformed bytes, so encoding back then gives different bytes.
bool isValidUtf8(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

bool timestampValid(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[1-9][0-9]{0,9}$"));
    if (!digits.match(text).hasMatch())
        return false;
    // At most ten digits get this far, so the conversion cannot overflow; a clock up to a day off
    // either way passes.
    return qAbs(text.toLongLong() - QDateTime::currentSecsSinceEpoch()) <= 24 * 3600;
}

bool uuidValid(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
    return form.match(text).hasMatch();
}

bool names(const RequestChecks::Parameter* expected, int count, const char* name) {
    for (int i = 0; i < count; ++i) {
        if (qstrcmp(expected[i].name, name) == 0)
            return true;
    }
    return false;
}
} // namespace

namespace RequestChecks {
RawItems rawQueryItems(const QByteArray& target) {
    RawItems items;
    const int mark = target.indexOf('?');
    if (mark < 0)
        return items;
    for (const QByteArray& item : target.mid(mark + 1).split('&')) {
        // The first "=" splits: "a=b=c" gives "a" and "b=c", and a bare "a" gets an empty value.
        const int equals = item.indexOf('=');
        items.append(equals < 0 ? qMakePair(item, QByteArray())
                                : qMakePair(item.left(equals), item.mid(equals + 1)));
    }
    return items;
}

QString failedParameters(const StandInRequest& request, const Parameter* expected, int count) {
    const RawItems items = rawQueryItems(request.target);
    if (items.size() != count)
        return QStringLiteral("parameter count");
    for (int i = 0; i < count; ++i) {
        const QString name = QLatin1String(expected[i].name);
        if (items.at(i).first != expected[i].name)
            return QStringLiteral("parameter order: %1").arg(name);
        const QString value = QUrl::fromPercentEncoding(items.at(i).second);
        if (*expected[i].value && value != QLatin1String(expected[i].value))
            return QStringLiteral("parameter %1").arg(name);
    }
    if (names(expected, count, "timestamp") && !timestampValid(request.param(QStringLiteral("timestamp"))))
        return QStringLiteral("parameter timestamp");
    if (names(expected, count, "uuid") && !uuidValid(request.param(QStringLiteral("uuid"))))
        return QStringLiteral("parameter uuid");
    if (names(expected, count, "sign") && !StandInServer::signatureValid(request.query))
        return QStringLiteral("sign");
    return QString();
}

bool decodeWord(const QByteArray& raw, QString& word) {
    static const QRegularExpression form(QStringLiteral("^([A-Za-z0-9._~+-]|%[0-9A-F]{2})*$"));
    if (!form.match(QString::fromLatin1(raw)).hasMatch())
        return false;
    // Blanks are restored before the escapes are decoded: "a+b%2Bc" becomes "a b+c", while the
    // other order would turn the escaped plus into a blank too.
    const QByteArray bytes = QByteArray::fromPercentEncoding(QByteArray(raw).replace('+', ' '));
    // Set even when the bytes turn out not to be UTF-8, so use word only after a true result.
    word = QString::fromUtf8(bytes);
    return isValidUtf8(bytes);
}
} // namespace RequestChecks
