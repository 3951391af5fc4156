#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Looks at processes through /proc: which children a process has, what they were started
// with, whether they still run.
class ProcessProbe {
public:
    // Living (not zombie) children of `parent` (0: this process) whose name is `name`, once
    // their program has its arguments.
    static QList<qint64> children(const QString& name, qint64 parent = 0);
    static QStringList commandLine(qint64 pid);
    // True while the process exists and is no zombie.
    static bool alive(qint64 pid);
    static int openDescriptors();
    // How many descriptors of this process refer to the file at `path`.
    static int descriptorsOf(const QString& path);
};
