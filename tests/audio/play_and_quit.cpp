// play_and_quit FILE: starts playing FILE through the pronunciation player, prints the
// pid of its mp3player child ("none" when there is none within two seconds) and quits
// the way the program does, leaving the player to end what it started.
#include "foundation/AudioPlayer.h"
#include "tests/support/ProcessProbe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    AudioPlayer::getSharedPlayer()->pronounceByUrlOrOffline(QString(), QFile::decodeName(argv[1]), QString());
    QElapsedTimer clock;
    clock.start();
    QList<qint64> children;
    while (children.isEmpty() && clock.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        children = ProcessProbe::children(QStringLiteral("mp3player"));
    }
    std::printf("%s\n", children.isEmpty() ? "none" : qPrintable(QString::number(children.first())));
    return 0;
}
