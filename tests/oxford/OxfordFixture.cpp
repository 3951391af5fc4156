/*
 * Builds the database that the Oxford and Collins tests read, from JSON texts kept here as
 * constants. write opens an OxfordDbWriter on the given path and hands it to writeRows, which adds
 * good entries and broken rows, several of them derived from the same abandon entry. The tests
 * find a row by its word and take their expected values from the same constants through
 * oxfordEntry and collinsEntry, so stored data and expectation change together. A new broken row
 * needs a word not yet used in its table, and a case in the storedRows table to read it.
 */
#include "tests/oxford/OxfordFixture.h"

#include "offline/OxfordDataModel.h"
#include "tests/oxford/OxfordDumps.h"
#include "tools/writers/OxfordDbWriter.h"

namespace {
using Table = OxfordDbWriter::Table;

const QByteArray kOxfordAbandon = R"([{"head":{"word":"abandon","phonogram":"əˈbændən","speech":["verb"]},
    "body":[[{"normal_block":[{"content":"to leave sb","style":{"linebreak":1}},{"content":"抛弃","style":{"language":2}}]}]]},
    {"head":{"word":"abandon","speech":["noun"]},"body":[]}])";
const QByteArray kOxfordGood =
    R"([{"head":{"word":"good","phrase":0},"body":[[{"normal_block":[{"content":"好的"}]}]]}])";
const QByteArray kOxfordOclock =
    R"([{"head":{"word":"o'clock"},"body":[[{"normal_block":[{"content":"…点钟"}]}]]}])";
const QByteArray kCollinsAbandon = R"([{"item":"abandon","tran":"放弃","usage_note":{"note":"formal"},
    "entry":[{"posp":"VERB","example":[{"ex":"He left."}]}],"phvb":[{"phrase":"abandon to"}]}])";

QByteArray text(const QByteArray& entry) {
    // The JSON is parsed and written out again, so these bytes are the writer's spelling of the
    // entry and can differ from the constant's.
    return OxfordDbWriter::entryText(OxfordDumps::json(entry));
}

// The entry's text padded with blanks to `remainder` more than a whole number of blocks.
QByteArray textEndingAt(int remainder) {
    QByteArray padded = text(kOxfordAbandon);
    // Blanks after the last bracket do not change the JSON. Remainder 0 makes the padding a whole
    // extra block; 13 leaves room for three bytes set by hand, as 13 + 3 = 16. A remainder outside
    // 0 to 15 would never end the loop.
    while (padded.size() % 16 != remainder)
        padded += ' ';
    return padded;
}

// Characters outside the Base64 alphabet, "=" among them, spread through good text.
QByteArray withJunk(QByteArray info) {
    const QPair<int, const char*> junk[] = {
        {40, "\n\t#"}, {30, "="}, {20, " *"}, {10, "\xc3\xa9"}, {0, "=="}};
    // The offsets fall from 40 to 0, so one insertion does not shift the places still to come.
    for (const auto& insert : junk)
        info.insert(insert.first, insert.second);
    return info;
}

QByteArray deeplyNested() {
    // The brackets balance, so depth alone and no syntax error is what the reader meets.
    return QByteArray(2000, '[') + QByteArray(2000, ']');
}

// The entry's text with a zero byte in its middle: what precedes it is no JSON.
QByteArray innerZero() {
    QByteArray broken = text(kOxfordAbandon);
    broken.insert(broken.size() / 2, '\0');
    return broken;
}

bool writeRows(OxfordDbWriter& w) {
    const qint64 cap = OxfordFixture::cap();
    const QByteArray abandon = text(kOxfordAbandon);
    // The at-cap row fills this good text with line breaks to exactly cap bytes, and over-cap has
    // one byte more: the two rows mark both sides of the limit.
    const QByteArray atCap = OxfordDbWriter::infoText(abandon);
    // The chain stops at the first row that fails. A word may stand in both tables, as abandon and
    // pad-11 do, since a lookup names its table.
    return w.addEntry(Table::Oxford, "abandon", OxfordDumps::json(kOxfordAbandon)) &&
           w.addEntry(Table::Oxford, "good", OxfordDumps::json(kOxfordGood), OxfordDbWriter::Wrapped) &&
           w.addEntry(Table::Oxford, "o'clock", OxfordDumps::json(kOxfordOclock)) &&
           w.addEntry(Table::Collins, "abandon", OxfordDumps::json(kCollinsAbandon)) &&
           w.addEntry(Table::Collins, "wrapped", OxfordDumps::json(kCollinsAbandon),
                      OxfordDbWriter::Wrapped) &&
           w.addPlaintext(Table::Oxford, "wrapped", abandon, OxfordDbWriter::Wrapped) &&
           w.addPlaintext(Table::Oxford, "aligned", textEndingAt(0)) &&
           w.addRawInfo(Table::Oxford, "junk", withJunk(OxfordDbWriter::infoText(abandon))) &&
           w.addRawInfo(Table::Oxford, "no-base64", "!!!! ** ~~") &&
           w.addRawInfo(Table::Oxford, "length-17", OxfordDbWriter::base64(QByteArray(17, 'x'))) &&
           w.addWithLastPadByte(Table::Oxford, "pad-11", abandon, 0x11) &&
           w.addBlocks(Table::Oxford, "pad-020303", textEndingAt(13) + "\x02\x03\x03") &&
           w.addWithLastPadByte(Table::Oxford, "pad-00", abandon, 0x00) &&
           w.addWithLastPadByte(Table::Collins, "pad-11", text(kCollinsAbandon), 0x11) &&
           w.addPlaintext(Table::Oxford, "only-padding", QByteArray()) &&
           w.addPlaintext(Table::Oxford, "not-json", "not JSON at all") &&
           w.addPlaintext(Table::Collins, "not-json", "not JSON at all") &&
           w.addPlaintext(Table::Oxford, "inner-zero", innerZero()) &&
           w.addPlaintext(Table::Oxford, "deep", deeplyNested()) &&
           w.addNullInfo(Table::Oxford, "null-info") &&
           w.addRawInfo(Table::Oxford, "blank-info", "  \n\t ") &&
           w.addRawInfo(Table::Oxford, "over-cap", QByteArray(int(cap) + 1, 'A')) &&
           w.addRawInfo(Table::Oxford, "one-mib", QByteArray(1024 * 1024, 'A')) &&
           w.addRawInfo(Table::Oxford, "at-cap", atCap + QByteArray(int(cap) - atCap.size(), '\n')) &&
           w.addEntry(Table::Oxford, "object-root", OxfordDumps::json(R"({"head":{"word":"w"}})")) &&
           w.addEntry(Table::Collins, "object-root", OxfordDumps::json(R"({"item":"w"})")) &&
           w.addEntry(Table::Oxford, "text-root", OxfordDumps::json(R"("abandon")")) &&
           w.addEntry(Table::Oxford, "wrong-parts", OxfordDumps::json(R"([1,"x",[],null])"));
}
} // namespace

namespace OxfordFixture {
QByteArray oxfordEntry(const QString& word) {
    const QPair<const char*, QByteArray> entries[] = {
        {"abandon", kOxfordAbandon}, {"good", kOxfordGood}, {"o'clock", kOxfordOclock}};
    for (const auto& entry : entries) {
        // The comparison is exact, so "Abandon" gets the empty text.
        if (word == QLatin1String(entry.first))
            return entry.second;
    }
    return {};
}

QByteArray collinsEntry(const QString& word) {
    return word == QLatin1String("abandon") ? kCollinsAbandon : QByteArray();
}

qint64 cap() {
    return OxfordDataModel::kMaxInfoBytes;
}

bool write(const QString& path, QString* error) {
    OxfordDbWriter writer(path);
    const bool written = writer.isOpen() && writeRows(writer);
    // Closing runs even after a failed row, and before the error is read, so that a failure to
    // close reaches the caller as well.
    const bool closed = writer.close();
    if (error)
        *error = writer.errorText();
    return written && closed;
}
} // namespace OxfordFixture
