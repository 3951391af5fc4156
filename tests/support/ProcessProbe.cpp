#include "tests/support/ProcessProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {
QByteArray readProc(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(64 * 1024) : QByteArray();
}

// /proc/PID/stat: "pid (name) state ppid ..."; the name may hold blanks and parentheses.
bool readStat(qint64 pid, QByteArray& name, char& state, qint64& parent) {
    const QByteArray stat = readProc(QStringLiteral("/proc/%1/stat").arg(pid));
    const int open = stat.indexOf('(');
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

QList<qint64> ProcessProbe::children(const QString& name, qint64 parent) {
    const qint64 wanted = parent ? parent : getpid();
    QList<qint64> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QByteArray comm;
        char state = 0;
        qint64 ppid = 0;
        if (number && readStat(pid, comm, state, ppid) && ppid == wanted && state != 'Z' &&
            QString::fromLocal8Bit(comm) == name)
            found.append(pid);
    }
    return found;
}

QStringList ProcessProbe::commandLine(qint64 pid) {
    QByteArray raw = readProc(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (raw.endsWith('\0'))
        raw.chop(1);
    QStringList args;
    for (const QByteArray& arg : raw.split('\0'))
        args.append(QFile::decodeName(arg));
    return raw.isEmpty() ? QStringList() : args;
}

bool ProcessProbe::alive(qint64 pid) {
    QByteArray comm;
    char state = 0;
    qint64 parent = 0;
    return readStat(pid, comm, state, parent) && state != 'Z';
}

int ProcessProbe::openDescriptors() {
    return QDir(QStringLiteral("/proc/self/fd"))
        .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
        .size();
}

int ProcessProbe::descriptorsOf(const QString& path) {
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
