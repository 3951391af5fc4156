#pragma once

#include <QDateTime>
#include <QList>
#include <QRegularExpression>
#include <QString>

// Temporary files that a write of ours leaves behind when the process dies in it: the
// replacement of config.json and the history file, downloaded sounds and converted WAVs
// are written beside NAME under a name marked as ours (ReplacingFile) first. The next start
// removes those, and only those: whatever else a user keeps beside NAME stays.
class LeftoverFiles {
public:
    struct Folder {
        QString path;
        // Our temporary names in this folder, the whole name.
        QRegularExpression names;
    };
    // The folders we write such files into, with the names we give them there.
    static QList<Folder> folders();
    // Removes the files of `folder` with one of its names, last changed before `before`;
    // anything else is left. The number removed.
    static int removeIn(const Folder& folder, const QDateTime& before);
    // Removes those older than this process in every folder, on a worker thread: the folders
    // are listed off the way to the first window.
    static void removeAtStart();
};
