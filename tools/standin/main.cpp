/*
 * Reads the port and an optional folder from the command line, registers the routes, binds, prints
 * the address and enters the event loop. It exits with 2 for a bad port and 1 when binding fails.
 */
#include "tools/standin/StandInRoutes.h"
#include "tools/standin/StandInServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

// The stand-in service as a program, for running Lexorin by hand: prints the address it
// listens on, then serves until stopped.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"),
                                  QStringLiteral("Port on 127.0.0.1 (0: any free one)."),
                                  QStringLiteral("port"), QString::number(StandInServer::kDefaultPort));
    QCommandLineOption tableOption(QStringLiteral("write-url-table"),
                                   QStringLiteral("Write a url.json naming this server into the folder."),
                                   QStringLiteral("folder"));
    parser.addOption(portOption);
    parser.addOption(tableOption);
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // The range is checked before the cast to quint16: 65536 would otherwise wrap to 0 and quietly
    // mean any free port.
    if (!ok || port > 65535) {
        std::fprintf(stderr, "lexorin-standin: bad port\n");
        return 2;
    }
    StandInServer server;
    StandInRoutes::registerAll(server);
    StandInRoutes::holdBackSlowWords(server);
    if (!server.listen(static_cast<quint16>(port))) {
        std::fprintf(stderr, "lexorin-standin: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    // The table comes after listen(), since with port 0 the address is known only then.
    if (parser.isSet(tableOption))
        server.writeUrlTable(parser.value(tableOption));
    std::printf("%s\n", qPrintable(server.baseUrl()));
    // Output to a pipe is buffered and exec() does not return while serving, so a waiting reader
    // needs the flush.
    std::fflush(stdout);
    return app.exec();
}
