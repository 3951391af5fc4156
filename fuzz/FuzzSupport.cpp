/*
 * Prepares the process a fuzz target runs in and gives it helpers for files and input. start()
 * points the XDG variables at folders under one temporary root, then builds the application;
 * freshFolder() works under the same root. A failed check ends in fail(), whose abort() libFuzzer
 * reports as a crash.
 */
#include "fuzz/FuzzSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {
// Created on first use and removed when statics are destroyed at normal exit; abort() skips that,
// so a failed run leaves its folder on disk.
QTemporaryDir& root() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/lexorin-fuzz-XXXXXX"));
    return dir;
}

QString made(const QString& name) {
    const QString path = root().path() + QLatin1Char('/') + name;
    QDir().mkpath(path);
    return path;
}

// Diagnostics of the code under test would drown libFuzzer's own lines.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}
} // namespace

namespace FuzzSupport {
void start() {
    static bool started = false;
    if (started)
        return;
    started = true;
    qputenv("XDG_DATA_HOME", QFile::encodeName(made(QStringLiteral("xdg-data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(made(QStringLiteral("xdg-config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(made(QStringLiteral("xdg-cache"))));
    // Has to be set before the QApplication below, which picks its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    if (qEnvironmentVariableIsEmpty("LEXORIN_FUZZ_VERBOSE"))
        qInstallMessageHandler(quiet);
    // QApplication keeps a reference to argc and uses argv for its whole life, so all three are
    // static.
    static int argc = 1;
    static char name[] = "lexorin-fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

QString freshFolder(const QString& name) {
    // An empty name would clear the whole root, the XDG folders included.
    QDir(root().path() + QLatin1Char('/') + name).removeRecursively();
    return made(name);
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// An unreadable file and an empty one both give an empty array.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void fail(const char* what, const QString& detail) {
    fprintf(stderr, "fuzz check failed: %s\n%s\n", what, qPrintable(detail));
    fflush(stderr);
    abort();
}

// The list is never empty: input without a separator, even of no bytes, comes back as one piece.
// With one byte before the 7-byte separator, at is 1 and the next piece starts at 8.
QList<QByteArray> pieces(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QList<QByteArray> parts;
    static const QByteArray separator("--8<--\n");
    int from = 0;
    for (;;) {
        const int at = input.indexOf(separator, from);
        if (at < 0) {
            parts.append(input.mid(from));
            return parts;
        }
        parts.append(input.mid(from, at - from));
        from = at + separator.size();
    }
}
} // namespace FuzzSupport
