/*
 * Collects headwords with their entry texts in memory and writes them out as a folder of block
 * files. Texts pass checkEntry() on their way into the hashes, so that write() can join and cut
 * them without checking again. write() puts down info.txt, then sends the main entries and, in a
 * folder of their own, the capital-word entries through the same writeIndex(). Refusals and
 * failures leave their reason in m_error.
 */
#include "tools/writers/DictionaryWriter.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {
// The largest byte offset at which an entry may start: offsets are 16-bit numbers.
constexpr int kMaxStartByte = 65535;

// Ascending by UTF-16 code unit, the order the block files are searched in.
bool codeUnitLess(const QString& a, const QString& b) {
    // Plain unit values decide, without locale or case folding: "Z" (0x5A) comes before "a"
    // (0x61), and a surrogate pair before U+FF01 although its code point is higher.
    const ushort* pa = a.utf16();
    const ushort* pb = b.utf16();
    return std::lexicographical_compare(pa, pa + a.size(), pb, pb + b.size());
}

QStringList sortedKeys(const QHash<QString, QString>& entries) {
    QStringList keys = entries.keys();
    std::sort(keys.begin(), keys.end(), codeUnitLess);
    return keys;
}

bool writeFile(const QString& path, const QByteArray& bytes, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

QByteArray littleEndian16(int value) {
    QByteArray bytes(2, '\0');
    bytes[0] = static_cast<char>(value & 0xFF);
    bytes[1] = static_cast<char>((value >> 8) & 0xFF);
    return bytes;
}

// Code "n" with meanings "a" and "b" gives the lines "^n" and "\a;b"; without a code the "^" line
// is left out.
QString partLines(const DictionaryWriter::Part& part) {
    QString text;
    if (!part.code.isEmpty())
        text += QLatin1Char('^') + part.code + QLatin1Char('\n');
    return text + QLatin1Char('\\') + part.meanings.join(QLatin1Char(';')) + QLatin1Char('\n');
}

// The block being filled: its headwords, their starts and its text.
struct Block {
    QStringList words;
    QByteArray offsets;
    QString text;
};
} // namespace

DictionaryWriter::DictionaryWriter(const QString& info) : m_info(info) {}

bool DictionaryWriter::checkEntry(const QString& headword, const QString& raw, const Entries& entries) {
    const auto refuse = [this, &headword](const char* why) {
        m_error = QStringLiteral("%1: %2").arg(headword, QLatin1String(why));
        return false;
    };
    if (headword.isEmpty())
        return refuse("empty headword");
    // Headwords are joined with commas in the .lix files, so a comma inside one would read as two
    // words and shift each later word against its offset.
    if (headword.contains(QLatin1Char(',')) || headword.contains(QLatin1Char('\n')) ||
        headword.contains(QLatin1Char('\r')))
        return refuse("headword holds a comma or a line break");
    if (entries.contains(headword))
        return refuse("repeated headword");
    if (raw.isEmpty())
        return refuse("empty entry");
    // An unpaired surrogate turns into a replacement character in UTF-8, and a leading U+FEFF can
    // be taken for a byte order mark and dropped, which would shift the offsets counted from the
    // unconverted text.
    for (const QString& text : {headword, raw}) {
        const QByteArray utf8 = text.toUtf8();
        if (QString::fromUtf8(utf8.constData(), utf8.size()) != text || text.startsWith(QChar(0xFEFF)))
            return refuse("text that does not read back unchanged");
    }
    return true;
}

bool DictionaryWriter::addEntry(const QString& headword, const QString& raw) {
    QString text = raw;
    text.remove(QLatin1Char('\r'));
    if (!checkEntry(headword, text, m_entries))
        return false;
    m_entries.insert(headword, text);
    return true;
}

bool DictionaryWriter::addBaseEntry(const QString& headword, const BaseEntry& entry) {
    return addEntry(headword, composeBaseEntry(headword, entry));
}

QString DictionaryWriter::composeBaseEntry(const QString& headword, const BaseEntry& entry) {
    QString text = headword + QLatin1Char('\n');
    for (const Part& part : entry.parts)
        text += partLines(part);
    for (const Pronunciation& block : entry.pronunciations) {
        text += QLatin1Char('%') + block.symbols.join(QLatin1Char('|')) + QLatin1Char('\n');
        for (const Part& part : block.parts)
            text += partLines(part);
    }
    if (!entry.wordForms.isEmpty()) {
        QStringList fields;
        // The position of a form tells its kind, so an empty list still takes a field: {going},
        // {}, {went} becomes ":going||went".
        for (const QStringList& forms : entry.wordForms)
            fields.append(forms.join(QLatin1Char(',')));
        text += QLatin1Char(':') + fields.join(QLatin1Char('|')) + QLatin1Char('\n');
    }
    if (!entry.examFlags.isEmpty())
        text += QLatin1Char('$') + entry.examFlags + QLatin1Char('\n');
    // Each line above ends in a line break, the headword's included, so there is one to cut.
    text.chop(1);
    return text;
}

bool DictionaryWriter::addCapitalEntry(const QString& lowerWord, const QString& raw) {
    QString text = raw;
    text.remove(QLatin1Char('\r'));
    // Without the word's own earlier entry in the copy, checkEntry() does not call it repeated,
    // and a second call replaces the first. The key is used as given, so the caller must
    // lower-case it.
    Entries others = m_capitalEntries;
    others.remove(lowerWord);
    if (!checkEntry(lowerWord, text, others))
        return false;
    m_capitalEntries.insert(lowerWord, text);
    return true;
}

DictionaryWriter::Entries DictionaryWriter::capitalEntries() const {
    QHash<QString, QStringList> spellings;
    for (const QString& headword : sortedKeys(m_entries))
        spellings[headword.toLower()].append(headword);
    Entries entries;
    for (auto it = spellings.cbegin(); it != spellings.cend(); ++it) {
        // A word whose sole spelling is its lower-case form needs no entry. "Polish" with "polish"
        // gives "polish\n=Polish,polish", and "Paris" alone gives "paris\n=Paris".
        if (it.value() != QStringList{it.key()})
            entries.insert(it.key(), it.key() + QStringLiteral("\n=") + it.value().join(QLatin1Char(',')));
    }
    for (auto it = m_capitalEntries.cbegin(); it != m_capitalEntries.cend(); ++it)
        entries.insert(it.key(), it.value());
    return entries;
}

bool DictionaryWriter::write(const QString& folder) {
    m_error.clear();
    if (!QDir().mkpath(folder)) {
        m_error = QStringLiteral("cannot make %1").arg(folder);
        return false;
    }
    if (!writeFile(folder + QStringLiteral("/info.txt"), m_info.toUtf8(), m_error) ||
        !writeIndex(folder, m_entries))
        return false;
    const Entries capitals = m_capitalIndex ? capitalEntries() : Entries();
    if (capitals.isEmpty())
        return true;
    const QString capitalFolder = folder + QStringLiteral("/capword");
    if (!QDir().mkpath(capitalFolder)) {
        m_error = QStringLiteral("cannot make %1").arg(capitalFolder);
        return false;
    }
    return writeIndex(capitalFolder, capitals);
}

bool DictionaryWriter::writeIndex(const QString& folder, const Entries& entries) {
    QStringList firstWords;
    Block block;
    // Blocks are written as soon as they are full, so only one is held at a time.
    const auto flush = [&]() {
        if (block.words.isEmpty())
            return true;
        // The end of the last entry only when it can be written as an offset.
        if (2 * qint64(block.text.size()) <= kMaxStartByte)
            block.offsets += littleEndian16(2 * block.text.size());
        // Numbered before the append, so block N has its first word at place N of index.lix.
        const QString stem = folder + QLatin1Char('/') + QString::number(firstWords.size());
        firstWords.append(block.words.first());
        const bool written =
            writeFile(stem + QStringLiteral(".lix"), block.words.join(QLatin1Char(',')).toUtf8(), m_error) &&
            writeFile(stem + QStringLiteral(".idx"), block.offsets, m_error) &&
            writeFile(stem + QStringLiteral(".dix"), block.text.toUtf8(), m_error);
        block = Block();
        return written;
    };
    for (const QString& word : sortedKeys(entries)) {
        // Tested before a word is added, so the entry that crosses the limit stays whole in its
        // block and the next one opens a new block. With 32,767 units the next start is 65,534 and
        // still fits; with 32,768 it is 65,536 and does not.
        if (block.words.size() >= m_maxBlockWords || 2 * qint64(block.text.size()) > kMaxStartByte) {
            if (!flush())
                return false;
        }
        block.offsets += littleEndian16(2 * block.text.size());
        block.words.append(word);
        block.text += entries.value(word);
    }
    if (!flush())
        return false;
    // Written after the last block; without entries it is an empty file and no block is written.
    return writeFile(folder + QStringLiteral("/index.lix"), firstWords.join(QLatin1Char(',')).toUtf8(),
                     m_error);
}
