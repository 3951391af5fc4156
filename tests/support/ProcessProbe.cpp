/*
 * Answers questions about processes from the files under /proc. readProc() fetches a file and
 * readStat() takes name, state and parent from it; children() and alive() build on these. A
 * process may end between two reads, so a file that cannot be read counts as "no such process",
 * not as an error.
 */
#include "tests/support/ProcessProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Reads until the end, an error or `cap` bytes, since one read may return less than the whole. A
// file that cannot be opened gives an empty array.
QByteArray readProc(const QByteArray& path, int cap) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    QByteArray data(cap, Qt::Uninitialized);
    int size = 0;
    while (size < cap) {
        const ssize_t got = ::read(fd, data.data() + size, size_t(cap - size));
        if (got <= 0)
            break;
        size += int(got);
    }
    ::close(fd);
    data.truncate(size);
    return data;
}

// /proc/PID/stat: "pid (name) state ppid ..."; the name may hold blanks and parentheses.
bool readStat(qint64 pid, QByteArray& name, char& state, qint64& parent) {
    const QByteArray stat = readProc("/proc/" + QByteArray::number(pid) + "/stat", 1024);
    const int open = stat.indexOf('(');
    // The last parenthesis closes the name, whatever the name holds: "42 (a) b) S 7" gives the
    // name "a) b", state S and parent 7.
    const int close = stat.lastIndexOf(')');
    if (open < 0 || close < open)
        return false;
    name = stat.mid(open + 1, close - open - 1);
    const QList<QByteArray> rest = stat.mid(close + 2).split(' ');
    if (rest.size() < 2 || rest.at(0).isEmpty())
        return false;
    state = rest.at(0).at(0);
    parent = rest.at(1).toLongLong();
    return true;
}
} // namespace

// The kernel's lists of each thread's children, not a scan of /proc: reading the stat of
// every process on a busy machine takes the better part of a second.
QList<qint64> ProcessProbe::children(const QString& name, qint64 parent) {
    const qint64 wanted = parent ? parent : getpid();
    const QByteArray tasks = "/proc/" + QByteArray::number(wanted) + "/task";
    QList<qint64> found;
    DIR* threads = ::opendir(tasks.constData());
    if (!threads)
        return found;
    while (const dirent* thread = ::readdir(threads)) {
        if (thread->d_name[0] == '.')
            continue;
        const QByteArray list = readProc(tasks + '/' + thread->d_name + "/children", 64 * 1024);
        // The list ends with a blank, so the last piece is empty and fails the number check.
        for (const QByteArray& entry : list.split(' ')) {
            bool number = false;
            const qint64 pid = entry.toLongLong(&number);
            // The kernel keeps at most 15 characters of a program's name, so a longer `name` finds
            // nothing. The parent is checked again because the pid may have changed hands since
            // the list was read.
            QByteArray comm;
            char state = 0;
            qint64 ppid = 0;
            // A child in the middle of its exec already has its new name but not yet its
            // arguments: it counts once it has both.
            if (number && !found.contains(pid) && readStat(pid, comm, state, ppid) && ppid == wanted &&
                state != 'Z' && QString::fromLocal8Bit(comm) == name && !commandLine(pid).isEmpty())
                found.append(pid);
        }
    }
    ::closedir(threads);
    return found;
}

QStringList ProcessProbe::commandLine(qint64 pid) {
    QByteArray raw = readProc("/proc/" + QByteArray::number(pid) + "/cmdline", 64 * 1024);
    // Each argument ends with a zero byte. Just one is cut off, so an empty last argument survives
    // the split.
    if (raw.endsWith('\0'))
        raw.chop(1);
    QStringList args;
    for (const QByteArray& arg : raw.split('\0'))
        args.append(QFile::decodeName(arg));
    // Splitting nothing still gives one empty piece, which must not pass for an argument.
    return raw.isEmpty() ? QStringList() : args;
}

bool ProcessProbe::alive(qint64 pid) {
    QByteArray comm;
    char state = 0;
    qint64 parent = 0;
    return readStat(pid, comm, state, parent) && state != 'Z';
}

// QDir::System is needed for pipes and sockets, whose links lead to no file. The listing's own
// descriptor counts too, so compare two counts.
int ProcessProbe::openDescriptors() {
    return QDir(QStringLiteral("/proc/self/fd"))
        .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
        .size();
}

int ProcessProbe::descriptorsOf(const QString& path) {
    // The links under fd hold resolved paths, so `path` must be resolved as well. A missing file
    // resolves to an empty text.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    int count = 0;
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == target)
            ++count;
    }
    return count;
}
