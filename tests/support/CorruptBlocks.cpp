/*
 * Supplies a table of dictionary blocks, intact and damaged, each with a word to look up and the
 * text expected, and writes a block to disk as a small dictionary folder. The three parts work
 * together: lix lists the words, idx holds where each entry starts, dix holds the text.
 */
#include "tests/support/CorruptBlocks.h"

#include "offline/OfflineFormat.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Writes each value as 16 bits, low byte first: 200 becomes C8 00. Higher bits are dropped.
QByteArray CorruptBlock::offsets(const QList<int>& values) {
    QByteArray bytes;
    for (int v : values) {
        bytes.append(static_cast<char>(v & 0xFF));
        bytes.append(static_cast<char>((v >> 8) & 0xFF));
    }
    return bytes;
}

QList<CorruptBlock> CorruptBlock::all() {
    const QByteArray lix = "alpha,beta,gamma";
    // Offsets count two bytes per character, even though dix is stored with one. Beta runs from 8
    // to 20, so characters 4 to 9, BBBBBB; the fourth value ends gamma.
    const QByteArray idx = offsets({0, 8, 20, 24});
    const QByteArray dix = "AAAABBBBBBGG";
    // A null array means the file is not written at all, while "" in the table means an empty
    // file.
    const QByteArray none;
    // The bytes are copied while the temporary QString still exists, within this one expression.
    const QByteArray utf16(reinterpret_cast<const char*>(QString::fromLatin1(dix).utf16()), 2 * dix.size());
    // gamma, the last word, runs to the end of the text: just at and just over the limit.
    const QByteArray longest = dix + QByteArray(OfflineFormat::kMaxEntryLength - 2, 'G');
    // Some damage still gives text. With offsets 0 and 8 only, beta runs to the end, BBBBBBGG, and
    // gamma, lacking a start, gets everything. In the unsorted list alpha is missed, but beta, now
    // third, gets the third entry, GG. An end of 26 is cut to the text's 24, while 100 gives
    // nothing.
    return {
        {"intact", lix, idx, dix, false, "beta", "BBBBBB"},
        {"intact, last", lix, idx, dix, false, "gamma", "GG"},
        {"no end offset", lix, offsets({0, 8, 20}), dix, false, "gamma", "GG"},
        {"lix missing", none, idx, dix, false, "beta", ""},
        {"lix empty", "", idx, dix, false, "beta", ""},
        {"lix line break", lix + "\n", idx, dix, false, "gamma", ""},
        {"lix unsorted, miss", "gamma,alpha,beta", idx, dix, false, "alpha", ""},
        {"lix unsorted, own entry", "gamma,alpha,beta", idx, dix, false, "beta", "GG"},
        {"idx missing", lix, none, dix, false, "beta", ""},
        {"idx empty", lix, "", dix, false, "beta", ""},
        {"idx short, start only", lix, offsets({0, 8}), dix, false, "beta", "BBBBBBGG"},
        {"idx short, nothing", lix, offsets({0, 8}), dix, false, "gamma", "AAAABBBBBBGG"},
        {"idx odd, next", lix, offsets({0, 8}) + char(20), dix, false, "beta", "BBBBBB"},
        {"idx odd, start", lix, offsets({0, 8}) + char(20), dix, false, "gamma", "GG"},
        {"next equals start", lix, offsets({0, 8, 8, 24}), dix, false, "beta", ""},
        {"next below start", lix, offsets({0, 8, 4, 24}), dix, false, "beta", ""},
        {"next far below start", lix, offsets({0, 0xFFFE, 2, 24}), dix, false, "beta", ""},
        {"start past the text", lix, offsets({0, 8, 200}), dix, false, "gamma", ""},
        {"entry past the bound", lix, offsets({0, 8, 100}), dix, false, "beta", ""},
        {"entry one unit past the end", lix, offsets({0, 8, 26}), dix, false, "beta", "BBBBBBGG"},
        {"dix missing", lix, idx, none, false, "beta", ""},
        {"dix empty", lix, idx, "", false, "beta", ""},
        {"dix over the limit", lix, idx, dix, true, "beta", ""},
        {"dix UTF-8 mark", lix, idx, "\xEF\xBB\xBF" + dix, false, "beta", "BBBBBB"},
        {"dix UTF-16 mark", lix, idx, QByteArray("\xFF\xFE", 2) + utf16, false, "beta", "BBBBBB"},
        {"dix CRLF", lix, idx, "AAAABB\r\nBBBGG", false, "beta", "BB\nBBB"},
        {"dix lone CR", lix, idx, "AAAA\rBBBBBBGG", false, "beta", "BBBBBB"},
        {"dix not UTF-8", lix, idx,
         "AAA\xFF"
         "BBBBBBGG",
         false, "alpha", QStringLiteral("AAA\uFFFD")},
        {"dix not UTF-8, after", lix, idx,
         "AAA\xFF"
         "BBBBBBGG",
         false, "beta", "BBBBBB"},
        {"entry at the length limit", lix, offsets({0, 8, 20}), longest, false, "gamma",
         QString::fromLatin1(longest.mid(10))},
        {"entry over the length limit", lix, offsets({0, 8, 20}), longest + 'G', false, "gamma", ""},
    };
}

void CorruptBlock::write(const QString& folder, const QString& name) const {
    QVERIFY(QDir().mkpath(folder));
    TestFiles::writeFile(folder + QStringLiteral("/info.txt"),
                         (name + QStringLiteral("|1.0|1|1|x")).toUtf8());
    // The folder's index names one word, the first of the block.
    TestFiles::writeFile(folder + QStringLiteral("/index.lix"), "alpha");
    const QPair<const char*, const QByteArray*> files[] = {
        {"/0.lix", &lix}, {"/0.idx", &idx}, {"/0.dix", &dix}};
    for (const auto& file : files) {
        if (!file.second->isNull())
            TestFiles::writeFile(folder + QLatin1String(file.first), *file.second);
    }
    // Comes after the normal write, as it replaces that dix with a file one byte over the size
    // limit.
    if (oversizedDix) {
        QFile file(folder + QStringLiteral("/0.dix"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.resize(OfflineFormat::kMaxFileSize + 1));
    }
}
