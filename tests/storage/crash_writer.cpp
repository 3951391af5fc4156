// Kills writers of a user file at random points of their writes, many times over: each writer
// is a child process that rewrites the file without end until it gets SIGKILL. After each
// kill the file, as the kill left it, is copied to SNAPSHOTS/kill-N for the test to read, and
// the kill's point goes to stdout. A point is given in thousandths of one write, as timed by
// the writes before the first kill, and counts from the child's start.
// Usage: crash_writer move KILLS SEED SNAPSHOTS WORDS   moves w0 .. w(WORDS-1) to the newest place
//        crash_writer save KILLS SEED SNAPSHOTS         saves the settings, switching "SelectText"
#include "foundation/QueryHistoryDatabase.h"
#include "foundation/config.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr int kTimedWrites = 4;

bool copyFile(const QString& from, const QString& to) {
    QFile in(from);
    QFile out(to);
    return in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           out.write(in.readAll()) >= 0;
}

int killWriters(const std::function<void(unsigned)>& write, const QString& path, int kills, quint32 seed,
                const QString& snapshots) {
    const auto start = std::chrono::steady_clock::now();
    for (unsigned i = 0; i < kTimedWrites; ++i)
        write(i);
    const auto oneWrite = (std::chrono::steady_clock::now() - start) / kTimedWrites;
    QRandomGenerator random(seed);
    for (int kill = 0; kill < kills; ++kill) {
        // Anywhere in the child's first three writes.
        const int point = random.bounded(3000);
        const pid_t child = ::fork();
        if (child < 0)
            return 1;
        if (child == 0) {
            for (unsigned i = 0;; ++i)
                write(i);
        }
        std::this_thread::sleep_for(oneWrite * point / 1000);
        ::kill(child, SIGKILL);
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFSIGNALED(status))
            return 1;
        if (!copyFile(path, QStringLiteral("%1/kill-%2").arg(snapshots).arg(kill)))
            return 1;
        std::printf("%d %d\n", kill, point);
    }
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc < 5)
        return 2;
    const QString mode = QString::fromLatin1(argv[1]);
    const int kills = std::atoi(argv[2]);
    const quint32 seed = static_cast<quint32>(std::strtoul(argv[3], nullptr, 10));
    const QString snapshots = QFile::decodeName(argv[4]);
    if (mode == QLatin1String("move")) {
        const unsigned words = argc > 5 ? static_cast<unsigned>(std::max(1, std::atoi(argv[5]))) : 1;
        QueryHistoryDatabase history;
        return killWriters(
            [&history, words](unsigned i) {
                history.moveToNewest(QStringLiteral("w%1").arg(i % words),
                                     QStringLiteral("meaning %1").arg(i));
            },
            history.filePath(), kills, seed, snapshots);
    }
    if (mode == QLatin1String("save")) {
        config settings;
        return killWriters([&settings](unsigned i) { settings.setSelectTextEnable(i % 2 == 0); },
                           config::configFilePath(), kills, seed, snapshots);
    }
    return 2;
}
