/*
 * Parses a line-based dictionary source and hands its entries to a DictionaryWriter. Lines pass
 * from nextLine to readLine, which handles directives and headwords and sends indented lines to
 * readField. Fields collect in m_entry, m_fields or m_raw until the next headword, a @grammar line
 * or the end of the file shows that the entry is complete; finishEntry then writes it and clears
 * the state. An @info line has to come before the first headword, because it creates the writer.
 * The first error stops the reading and leaves its text in m_error.
 */
#include "tools/dictwriter/DictionarySource.h"

#include <QFile>
#include <string>

namespace {
// The source is read a line at a time, so its size is not limited; a line is.
constexpr size_t kMaxLineBytes = 16 * 1024 * 1024;
constexpr qint64 kPieceBytes = 64 * 1024;

enum class LineRead { Whole, Last, TooLong };

// The next line of `file`, without its line feed, into `line`: Whole, or Last when the
// file ends before a line feed. The line comes in pieces into a buffer that is kept from
// line to line, so a line costs no more memory than it holds; reading stops as soon as
// it is longer than the cap.
LineRead nextLine(QFile& file, std::string& line) {
    line.clear();
    char piece[kPieceBytes];
    for (;;) {
        const qint64 read = file.readLine(piece, kPieceBytes);
        // Zero or less means the end of the file or a read error; the caller tells them apart with
        // file.error().
        if (read <= 0)
            return LineRead::Last;
        line.append(piece, static_cast<size_t>(read));
        // Tested before the cap, so the line feed does not count: a line of exactly kMaxLineBytes
        // still passes.
        if (line.back() == '\n') {
            line.pop_back();
            return line.size() > kMaxLineBytes ? LineRead::TooLong : LineRead::Whole;
        }
        if (line.size() > kMaxLineBytes)
            return LineRead::TooLong;
    }
}

// The position of a key is its slot in wordForms, so "past" fills slot 2. Reordering the keys
// changes the data given to the writer.
const QStringList kFormKeys = {QStringLiteral("ing"),  QStringLiteral("plural"), QStringLiteral("past"),
                               QStringLiteral("done"), QStringLiteral("third"),  QStringLiteral("er"),
                               QStringLiteral("est")};

// Empty items are kept: "a;;b" gives three items, the middle one empty.
QStringList trimmedItems(const QString& text, QChar separator) {
    QStringList items;
    for (const QString& item : text.split(separator))
        items.append(item.trimmed());
    return items;
}
} // namespace

bool DictionarySource::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("%1: cannot open").arg(path);
        return false;
    }
    std::string bytes;
    bool ended = false;
    while (!ended) {
        const LineRead read = nextLine(file, bytes);
        if (read == LineRead::TooLong)
            return fail(QStringLiteral("%1:%2: a line longer than %3 bytes")
                            .arg(path)
                            .arg(m_lineNumber + 1)
                            .arg(kMaxLineBytes));
        ended = read == LineRead::Last;
        if (ended && file.error() != QFileDevice::NoError)
            return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
        // Counted before parsing, so errors from readLine carry the current line's number counted
        // from 1; the too-long message above adds the 1 itself.
        ++m_lineNumber;
        // A NUL byte ends the line's text.
        const uint length = qstrnlen(bytes.data(), static_cast<uint>(bytes.size()));
        if (!readLine(QString::fromUtf8(bytes.data(), static_cast<int>(length)))) {
            m_error = QStringLiteral("%1:%2: %3").arg(path).arg(m_lineNumber).arg(m_error);
            return false;
        }
    }
    // No headword follows the last entry, so it is written here. Without a writer no headword can
    // have been accepted, so finishEntry succeeds and the missing @info line is what gets
    // reported.
    if (!finishEntry() || !m_writer) {
        m_error = QStringLiteral("%1: %2").arg(path, m_writer ? m_error : QStringLiteral("no @info line"));
        return false;
    }
    return true;
}

bool DictionarySource::readLine(const QString& rawLine) {
    QString line = rawLine;
    line.remove(QLatin1Char('\r'));
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
        return true;
    if (trimmed.startsWith(QLatin1Char('@'))) {
        const int space = trimmed.indexOf(QLatin1Char(' '));
        // With no space, left(-1) returns the whole text, so a directive without a value is still
        // recognised.
        const QString directive = trimmed.left(space);
        const QString value = space < 0 ? QString() : trimmed.mid(space + 1).trimmed();
        if (directive == QLatin1String("@info")) {
            m_writer.reset(new DictionaryWriter(value));
            // A @blockwords line may come before @info; its number is kept until there is a writer
            // to take it.
            if (m_blockWords > 0)
                m_writer->setMaxBlockWords(m_blockWords);
            return true;
        }
        if (directive == QLatin1String("@blockwords")) {
            // toInt gives 0 for text that is not a number, which the test below refuses along with
            // zero and negatives.
            m_blockWords = value.toInt();
            if (m_writer && m_blockWords > 0)
                m_writer->setMaxBlockWords(m_blockWords);
            return m_blockWords > 0 || fail(QStringLiteral("a positive number is wanted"));
        }
        if (directive == QLatin1String("@grammar")) {
            GrammarFields::Grammar grammar;
            if (!GrammarFields::grammarNamed(value, grammar))
                return fail(QStringLiteral("unknown grammar %1").arg(value));
            // The pending entry must be composed under the grammar it was read with, so it is
            // finished before m_fields is replaced.
            if (!finishEntry())
                return false;
            m_fields = GrammarFields(grammar);
            return true;
        }
        return fail(QStringLiteral("unknown directive %1").arg(directive));
    }
    // The untrimmed line decides: text in the first column is a headword, indented text is a field
    // of the current one.
    if (!line.at(0).isSpace()) {
        if (!m_writer)
            return fail(QStringLiteral("an entry before the @info line"));
        if (!finishEntry())
            return false;
        m_headword = trimmed;
        return true;
    }
    if (m_headword.isEmpty())
        return fail(QStringLiteral("a field outside an entry"));
    const int space = trimmed.indexOf(QLatin1Char(' '));
    return readField(trimmed.left(space), space < 0 ? QString() : trimmed.mid(space + 1).trimmed());
}

bool DictionarySource::readField(const QString& keyword, const QString& value) {
    // Tested before the grammar, so raw lines are accepted under all grammars.
    if (keyword == QLatin1String("raw")) {
        m_raw.append(value);
        return true;
    }
    if (m_fields.grammar() != GrammarFields::Base)
        return m_fields.read(keyword, value, m_error);
    if (keyword == QLatin1String("sound")) {
        // Opens a new pronunciation; the parts that follow attach to it until the next sound line.
        m_entry.pronunciations.append({trimmedItems(value, QLatin1Char('|')), {}});
        return true;
    }
    if (keyword == QLatin1String("forms")) {
        while (m_entry.wordForms.size() < kFormKeys.size())
            m_entry.wordForms.append(QStringList());
        for (const QString& pair : trimmedItems(value, QLatin1Char(';'))) {
            const int equals = pair.indexOf(QLatin1Char('='));
            const int slot = kFormKeys.indexOf(pair.left(equals).trimmed());
            // The test on equals is needed because a bare "past" would otherwise match its key
            // through left(-1).
            if (equals < 0 || slot < 0)
                return fail(QStringLiteral("unknown word form %1").arg(pair));
            m_entry.wordForms[slot] = trimmedItems(pair.mid(equals + 1), QLatin1Char(','));
        }
        return true;
    }
    if (keyword == QLatin1String("tags")) {
        for (const QString& item : trimmedItems(value, QLatin1Char(','))) {
            bool ok = false;
            const int tag = item.toInt(&ok);
            if (!ok || tag < 0 || tag > 63)
                return fail(QStringLiteral("bad exam tag %1").arg(item));
            // The string grows only as far as the highest tag: "3, 1" gives "0001", then "0101".
            while (m_entry.examFlags.size() <= tag)
                m_entry.examFlags += QLatin1Char('0');
            m_entry.examFlags[tag] = QLatin1Char('1');
        }
        return true;
    }
    // Any other keyword becomes the label of a part, with "-" standing for no label.
    const DictionaryWriter::Part part{keyword == QLatin1String("-") ? QString() : keyword,
                                      trimmedItems(value, QLatin1Char(';'))};
    if (m_entry.pronunciations.isEmpty())
        m_entry.parts.append(part);
    else
        m_entry.pronunciations.last().parts.append(part);
    return true;
}

// Does nothing without a headword, so it can be called at every boundary. A headword is only set
// once m_writer exists, which makes the calls through it below valid.
bool DictionarySource::finishEntry() {
    if (m_headword.isEmpty())
        return true;
    const bool hasFields = !m_entry.pronunciations.isEmpty() || !m_entry.parts.isEmpty() ||
                           !m_entry.wordForms.isEmpty() || !m_entry.examFlags.isEmpty() ||
                           !m_fields.isEmpty();
    if (!m_raw.isEmpty() && hasFields)
        return fail(QStringLiteral("%1 mixes raw text and fields").arg(m_headword));
    bool added = false;
    if (!m_raw.isEmpty()) {
        added = m_writer->addEntry(m_headword, m_raw.join(QLatin1Char('\n')));
    } else if (m_fields.grammar() == GrammarFields::Base) {
        added = m_writer->addBaseEntry(m_headword, m_entry);
    } else {
        const QString text = m_fields.compose(m_headword, m_error);
        // An empty text is how compose reports failure, with the reason in m_error.
        if (text.isEmpty())
            return fail(QStringLiteral("%1: %2").arg(m_headword, m_error));
        added = m_writer->addEntry(m_headword, text);
    }
    if (!added)
        return fail(m_writer->errorString());
    m_headword.clear();
    m_entry = DictionaryWriter::BaseEntry();
    // The fields are emptied but the grammar stays in force until the next @grammar line.
    m_fields = GrammarFields(m_fields.grammar());
    m_raw.clear();
    return true;
}

bool DictionarySource::fail(const QString& why) {
    m_error = why;
    return false;
}
