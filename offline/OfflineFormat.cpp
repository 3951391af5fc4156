#include "offline/OfflineFormat.h"

#include "foundation/FileAccess.h"

#include <QTextCodec>

const QString OFFLINE_CAPITAL_FOLDER = QStringLiteral("capword");
const QString OFFLINE_INFO_FILE = QStringLiteral("info.txt");
const QString OFFLINE_INDEX_FILE = QStringLiteral("index.lix");
const QString OFFLINE_DICT_EC = QStringLiteral("英汉词典");
const QString OFFLINE_DICT_CE = QStringLiteral("汉英词典");
const QString OFFLINE_DICT_CE_SENTENCES = QStringLiteral("汉英例句");
const QString OFFLINE_DICT_EC_SENTENCES = QStringLiteral("英汉例句");
const QString OFFLINE_DICT_EC_FULL = QStringLiteral("英汉词典增强版");
const QString OFFLINE_DICT_CE_FULL = QStringLiteral("汉英词典增强版");
const QString OFFLINE_DICT_PHRASES = QStringLiteral("词组词典");
const QString OFFLINE_DICT_EE = QStringLiteral("英英词典");
const QString OFFLINE_DICT_WIKI = QStringLiteral("维基词典");
const QString OFFLINE_DICT_STEMS = QStringLiteral("词根词典");
const QString OFFLINE_DICT_TONGFAN = QStringLiteral("同反义词");
const QString OFFLINE_DICT_CC = QStringLiteral("汉汉词典");

namespace {
QString decodeWithCodec(const char* name, const QByteArray& bytes) {
    QTextCodec* codec = QTextCodec::codecForName(name);
    return codec ? codec->toUnicode(bytes) : QString();
}

// Text as a UTF-8 text stream reads it: a byte-order mark chooses the encoding and is
// not part of the text; invalid bytes become U+FFFD, and a NUL byte is a character like
// any other instead of the end of the text.
QString decodeText(const QByteArray& bytes) {
    static const QByteArray utf32le("\xFF\xFE\x00\x00", 4);
    static const QByteArray utf32be("\x00\x00\xFE\xFF", 4);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith(utf32le))
        return decodeWithCodec("UTF-32LE", bytes.mid(4));
    if (bytes.startsWith(utf32be))
        return decodeWithCodec("UTF-32BE", bytes.mid(4));
    if (bytes.startsWith("\xFF\xFE"))
        return decodeWithCodec("UTF-16LE", bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return decodeWithCodec("UTF-16BE", bytes.mid(2));
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

// Dictionary files are plain files: a named pipe would hold the reader until some
// writer opened it, and a device gives bytes without end.
bool readDictionaryFile(const QString& path, QByteArray& bytes) {
    return FileAccess::readPlainFile(path, OfflineFormat::kMaxFileSize, bytes);
}
} // namespace

QString OfflineFormat::readText(const QString& path) {
    QByteArray bytes;
    if (!readDictionaryFile(path, bytes))
        return QString();
    return textFromBytes(bytes);
}

QByteArray OfflineFormat::readBytes(const QString& path) {
    QByteArray bytes;
    readDictionaryFile(path, bytes);
    return bytes;
}

QString OfflineFormat::textFromBytes(const QByteArray& bytes) {
    QString text = decodeText(bytes);
    // Line ends are single line feeds; offsets count the text without carriage returns.
    if (text.contains(QLatin1Char('\r')))
        text.remove(QLatin1Char('\r'));
    return text;
}
