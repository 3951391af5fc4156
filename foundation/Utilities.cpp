/*
 * Holds the one shared helper object and the pieces other code asks it for: request URLs, storage
 * paths, names for sound files, text checks and JSON reading. The request builders put their
 * values in through fillFormat(), and the signed ones use one timestamp for both the URL and
 * getSignForSiteDictMobile(), since the signature covers it. The storage path comes from an XDG
 * variable or the home folder; getVoiceFilepathByURL() adds a name derived from the URL, cut to a
 * length that file systems accept.
 */
#include "foundation/Utilities.h"

#include "foundation/JsonText.h"
#include "foundation/KeptUrl.h"
#include "foundation/Resource.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>
#include <QUrl>

#include <cstring>
#include <pwd.h>
#include <unistd.h>

const QString DEFAULT_UID = QStringLiteral("0");
const QString APPLICATION_ID = QStringLiteral("com.marrowby.lexorin");
const QString SIGNATURE_SALT = QStringLiteral("Lexorin~StandIn.Sig");
const QString URL_KEY_SITE_DICT = QStringLiteral("dict_pc_ovadi");

namespace {
// Common Linux file systems refuse names longer than 255 bytes; a few are kept free for the
// file type that a download may add to a name without one.
constexpr int kMaxFileNameBytes = 255 - 7;
// A suffix longer than this is not a file type: it is cut with the rest.
constexpr int kMaxKeptSuffixBytes = 32;

int utf8Length(const QString& text) {
    // Counts bytes, not QChars, because the file name limit is in bytes: a common Chinese
    // character takes 3.
    return text.toUtf8().size();
}

// The longest head of `text` whose UTF-8 form fits `budget` bytes, never splitting a
// surrogate pair.
QString headWithin(const QString& text, int budget) {
    int bytes = 0, i = 0;
    while (i < text.size()) {
        // A surrogate pair is measured and taken as one step of 4 bytes. With "ab" before a 3-byte
        // character and a budget of 4, a and b use 2, the next would make 5, and the result is
        // "ab".
        const int step = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const int add = utf8Length(text.mid(i, step));
        if (bytes + add > budget)
            break;
        bytes += add;
        i += step;
    }
    return text.left(i);
}

QString tailWithin(const QString& text, int budget) {
    int bytes = 0, i = text.size();
    while (i > 0) {
        const int step = (text.at(i - 1).isLowSurrogate() && i - 2 >= 0) ? 2 : 1;
        const int add = utf8Length(text.mid(i - step, step));
        if (bytes + add > budget)
            break;
        bytes += add;
        i -= step;
    }
    return text.mid(i);
}
} // namespace

Utilities* Utilities::m_pUtilities = nullptr;

// Never deleted: it holds nothing to release, and stays usable from any other object's teardown at
// exit, whatever the order. Made without a lock: the main window makes the first call, before any
// worker starts.
Utilities* Utilities::getSharedUtilities() {
    if (!m_pUtilities)
        m_pUtilities = new Utilities();
    return m_pUtilities;
}

QString Utilities::getClientVersion() const {
    static const QString version = QStringLiteral("1.0");
    return version;
}

QString Utilities::getOSVersion() const {
    static const QString os = QStringLiteral("Linux");
    return os;
}

QString Utilities::getTimestamp() const {
    const auto seconds = static_cast<quint32>(QDateTime::currentDateTime().toSecsSinceEpoch());
    return QString::number(seconds);
}

qint64 Utilities::getFullTimestamp() const {
    return QDateTime::currentDateTime().toMSecsSinceEpoch();
}

QString Utilities::urlEncode(const QString& text) const {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString Utilities::fillFormat(const QString& format, const QStringList& values) {
    // One pass over the format, so an inserted value is never searched for markers: text such as
    // "%20" in a word survives, which chained arg() calls would not ensure. A number without a
    // value stays in the output as it stands.
    QString out;
    out.reserve(format.size() + 64);
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%') || i + 1 >= format.size() || !format.at(i + 1).isDigit()) {
            out.append(c);
            continue;
        }
        // Take two digits when they still name a value ("%10"), else one ("%1").
        int number = format.at(i + 1).digitValue();
        int used = 1;
        if (i + 2 < format.size() && format.at(i + 2).isDigit()) {
            // With 12 values "%12" is the twelfth; with 5 it is the first value followed by a 2.
            const int two = number * 10 + format.at(i + 2).digitValue();
            if (two >= 1 && two <= values.size()) {
                number = two;
                used = 2;
            }
        }
        if (number >= 1 && number <= values.size()) {
            out.append(values.at(number - 1));
            i += used;
        } else {
            out.append(c);
        }
    }
    return out;
}

QString Utilities::getSignForSiteDictMobile(const QString& c, const QString& m,
                                            const QString& timestamp) const {
    // Joined without separators in this order, hashed, and cut to 16 of the 32 hex digits,
    // starting at the sixth. The timestamp must be the one sent in the same URL.
    const QString joined = fillFormat(QStringLiteral("%1%2%3%4%5"),
                                      {c, m, SIGNATURE_SALT, QString::number(getClientType()), timestamp});
    return QString::fromLatin1(md5(joined).mid(5, 16));
}

QString Utilities::buildRequestUrlForSiteDictMobile(const QString& timestamp, const QString& c,
                                                    const QString& m, const QString& uuid) {
    static KeptUrl siteDict(URL_KEY_SITE_DICT);
    const QString base = siteDict.value();
    return fillFormat(QStringLiteral("%1?client=%2&type=%3&timestamp=%4&uuid=%5&c=%6&m=%7&v=%8&sv=%9"
                                     "&sign=%10&uid=%11&hdid=%12"),
                      {base, QString::number(getClientType()), QStringLiteral("1"), timestamp, uuid, c, m,
                       getClientVersion(), getOSVersion(), getSignForSiteDictMobile(c, m, timestamp),
                       getUid(), getHdid()});
}

QString Utilities::buildRequestForSearchUrl(const QString& c, const QString& m, const QString& uuid,
                                            const QString& word) {
    static KeptUrl search(URL_KEY_SITE_DICT);
    const QString base = search.value();
    // Taken once, so that the signature and the URL carry the same second. The word goes in as
    // passed; nothing here percent-encodes it.
    const QString timestamp = getTimestamp();
    return fillFormat(QStringLiteral("%1?c=%2&m=%3&client=%4&word=%5&uid=%6&uuid=%7&v=%8&channel=%9"
                                     "&sign=%10&timestamp=%11"),
                      {base, c, m, QString::number(getClientType()), word, getUid(), uuid, getClientVersion(),
                       QString(), getSignForSiteDictMobile(c, m, timestamp), timestamp});
}

QString Utilities::buildRequestUrlForDailySentenceList(QString title, QString duration, QString uuid) {
    const QString base = Resource::getSharedResource()->getUrl(QStringLiteral("dailysentence"));
    QString url = fillFormat(QStringLiteral("%1?&c=%2&m=%3&duration=%4&title=%5&period=0&v=%6&sv=%7&uid=%8"
                                            "&uuid=%9&client=5"),
                             {base, QStringLiteral("dailysentence"), QStringLiteral("getList"), duration,
                              title, getClientVersion(), getOSVersion(), getUid(), uuid});
    // Turns each blank in the whole URL into a plus, so the title "good day" is sent as good+day;
    // other characters are left as they are.
    return url.replace(QLatin1Char(' '), QLatin1Char('+'));
}

QString Utilities::homeFolder() {
    const QByteArray home = qgetenv("HOME");
    if (!home.isEmpty())
        return QFile::decodeName(home);
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return QFile::decodeName(entry->pw_dir);
    return QDir::rootPath();
}

QString Utilities::getStoragePath(int kind) const {
    static const char* const variables[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"};
    // Kinds 0, 1 and 2 pick the data, config and cache variables. When the variable is unset or
    // empty, or the kind is out of range, the result is one common folder under .config in the
    // home folder.
    const QString value = (kind >= 0 && kind < 3) ? qEnvironmentVariable(variables[kind]) : QString();
    const QString folder = value.isEmpty() ? QStringLiteral("%1/.config/%2").arg(homeFolder(), APPLICATION_ID)
                                           : QStringLiteral("%1/%2").arg(value, APPLICATION_ID);
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    return folder;
}

QString Utilities::getTempDir() const {
    const QString dir = QStringLiteral("%1/temp/").arg(getCacheDir());
    // mkdir() makes one level only, so the cache folder must exist by now. The path ends in a
    // slash, ready for a file name.
    if (!QFileInfo::exists(dir))
        QDir().mkdir(dir);
    return dir;
}

QString Utilities::getVoiceFilepathByURL(QString url) const {
    // The digits of the whole URL's hash keep apart files of the same name from different URLs,
    // and the same URL gives the same name each time. Without a slash the whole URL is the tail.
    const QString hash = QString::fromLatin1(md5(url).left(10));
    QString tail = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
    const QString prefix = hash + QLatin1Char('-');
    const int budget = kMaxFileNameBytes - prefix.size();
    if (utf8Length(tail) > budget) {
        // Keep the file type, which decides how the sound is played, and both ends of
        // the name; the middle goes.
        const int dot = tail.lastIndexOf(QLatin1Char('.'));
        QString suffix = dot >= 0 ? tail.mid(dot) : QString();
        if (utf8Length(suffix) > kMaxKeptSuffixBytes)
            suffix.clear();
        const QString stem = tail.left(tail.size() - suffix.size());
        const int stemBudget = budget - utf8Length(suffix);
        // For 300 ASCII characters ending in .mp3 the budget is 248 - 11 = 237 bytes: 4 for the
        // suffix, 116 for the head and 117 for the tail. The tail is taken from what follows the
        // head, so the two never overlap, and gets any bytes a wide character left unused in the
        // head's share.
        const QString head = headWithin(stem, stemBudget / 2);
        tail = head + tailWithin(stem.mid(head.size()), stemBudget - utf8Length(head)) + suffix;
    }
    return QStringLiteral("%1/%2/%3").arg(getCacheDir(), QStringLiteral("voice"), prefix + tail);
}

bool Utilities::isEmptyFileOrNotExist(const QString& path) const {
    const QFileInfo info(path);
    return !info.exists() || info.size() == 0;
}

QString Utilities::getApplicationPath() const {
    return QCoreApplication::applicationDirPath();
}

QByteArray Utilities::md5(const QString& text) {
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex();
}

bool Utilities::containsChinese(const QString& text) const {
    for (const QChar c : text) {
        // The main block of CJK ideographs: Chinese punctuation and the rarer characters outside
        // this range do not count.
        if (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff)
            return true;
    }
    return false;
}

QString Utilities::stripPrefix(QString& text) const {
    QChar close;
    if (text.startsWith(QLatin1Char('[')))
        close = QLatin1Char(']');
    else if (text.startsWith(QLatin1Char('(')))
        close = QLatin1Char(')');
    else if (text.startsWith(QChar(0xFF08)))
        close = QChar(0xFF09);
    else
        return QString();
    // The first closing bracket of the same kind ends the label. "[n] cat" returns "[n]" and
    // leaves " cat" with its blank; without a closing bracket the text is untouched.
    const int i = text.indexOf(close);
    if (i < 0)
        return QString();
    const QString label = text.left(i + 1);
    text = text.mid(i + 1);
    return label;
}

bool Utilities::isEmailEffect(const QString& text) const {
    // The domain needs at least one dot, and a plus sign before the @ is refused. The Unicode
    // option lets \w match letters of any script.
    static const QRegularExpression pattern(QStringLiteral("^[\\w-]+(\\.[\\w-]+)*@[\\w-]+(\\.[\\w-]+)+$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(text).hasMatch();
}

Json::Value Utilities::jsonObjFromJsonArray(const Json::Value& array, unsigned int index) {
    return JsonText::valueFromJsonArray(array, index);
}

QString Utilities::stringFromJsonArray(const Json::Value& array, unsigned int index) {
    return JsonText::stringFromJsonArray(array, index);
}

Json::Value Utilities::jsonObjFromJsonObj(const Json::Value& obj, const std::string& key) {
    return JsonText::valueFromJsonObj(obj, key, Json::Value(Json::objectValue));
}

Json::Value Utilities::jsonArrayFromJsonObj(const Json::Value& obj, const std::string& key) {
    return JsonText::valueFromJsonObj(obj, key, Json::Value(Json::arrayValue));
}

QString Utilities::stringFromJsonObj(const Json::Value& obj, const std::string& key) {
    return JsonText::stringFromJsonObj(obj, key);
}

double Utilities::doubleFromJsonObj(const Json::Value& obj, const std::string& key) {
    const Json::Value& value = JsonText::valueFromJsonObj(obj, key);
    // asDouble() throws for a string or an object, so these are kept from it and give 0.0; true
    // gives 1.0.
    return (value.isNumeric() || value.isBool()) ? value.asDouble() : 0.0;
}

QString utf8ToUnicode(const QString& text) {
    // Mends text whose characters each hold one byte of UTF-8: the two characters U+00C3 U+00A9
    // become the bytes C3 A9 and then é. Characters above U+00FF do not survive, so text already
    // decoded must not be passed. Reading stops at the first zero byte.
    const QByteArray bytes = text.toLatin1();
    const auto length = static_cast<int>(qstrnlen(bytes.constData(), static_cast<uint>(bytes.size())));
    return QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), length);
}
