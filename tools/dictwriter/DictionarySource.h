#pragma once

#include "tools/dictwriter/GrammarFields.h"
#include "tools/writers/DictionaryWriter.h"

#include <QScopedPointer>
#include <QString>

// Reads the readable source of a dictionary into a writer. The source is UTF-8 text:
//
//   # a comment
//   @info 英汉词典|1.0|1|1|note      the text of info.txt (required, before any entry)
//   @blockwords 32                    headwords per block (optional)
//   @grammar sentences                the grammar of the entries that follow: base
//                                     (the default) or one of GrammarFields'
//
//   apple                             a headword at the start of a line begins an entry
//     sound ˈæpl | ˈæpəl              a pronunciation block: its symbols separated by "|"
//     n 苹果; 苹果树                    a part of speech: its code ("-" for none), then
//                                     its meanings separated by ";"
//     forms plural=apples; ing=...    word forms: ing, plural, past, done, third, er, est
//     tags 1,3                        exam tag numbers
//
//   word
//     raw <text>                      a raw entry, one line of its text per "raw" line
//
// The lines above are those of the base grammar; the other grammars have the field
// lines listed in GrammarFields.h, and "raw" in all of them. Field lines are indented;
// blank lines and comments may stand anywhere.
class DictionarySource {
public:
    // Reads the source file; false with errorString() naming the line at fault.
    bool read(const QString& path);
    DictionaryWriter* writer() const { return m_writer.data(); }
    QString errorString() const { return m_error; }

private:
    bool readLine(const QString& line);
    bool readField(const QString& keyword, const QString& value);
    bool finishEntry();
    bool fail(const QString& why);

    QScopedPointer<DictionaryWriter> m_writer;
    int m_blockWords = 0;
    int m_lineNumber = 0;
    QString m_headword;
    DictionaryWriter::BaseEntry m_entry;
    GrammarFields m_fields;
    QStringList m_raw;
    QString m_error;
};
