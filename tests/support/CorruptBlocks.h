#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A dictionary of one block written by hand in every corrupt form of its files, with the
// word each form is asked for and what a lookup of it must find ("" for nothing).
// The intact block: alpha "AAAA", beta "BBBBBB", gamma "GG", offsets 0, 8, 20, 24.
struct CorruptBlock {
    QString tag;
    // A null array leaves the file out.
    QByteArray lix;
    QByteArray idx;
    QByteArray dix;
    // The .dix is replaced by a sparse file just over the readers' size limit.
    bool oversizedDix = false;
    QString word;
    QString found;

    static QList<CorruptBlock> all();
    // Little-endian 16-bit offsets, as an offset table holds them.
    static QByteArray offsets(const QList<int>& values);
    // Writes info.txt (named `name`), the index "alpha" and the block's files into `folder`.
    void write(const QString& folder, const QString& name = QStringLiteral("hand")) const;
};
