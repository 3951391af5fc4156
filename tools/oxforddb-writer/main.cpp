/*
 * Turns a JSON file of dictionary entries into a database. main checks the arguments and the input
 * size, then leaves the conversion to OxfordDbWriter::writeFile and prints its error text; wrong
 * usage exits with 2, a failure with 1.
 */
#include "tools/writers/OxfordDbWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

// oxforddb-writer INPUT.json OUTPUT.db
// INPUT: {"oxford":{word:entry},"collins":{word:entry}}.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: oxforddb-writer INPUT.json OUTPUT.db\n";
        return 2;
    }
    // An input of exactly this size is still accepted.
    constexpr qint64 kMaxInputBytes = 64 * 1024 * 1024;
    QFile input(args.at(1));
    if (!input.open(QIODevice::ReadOnly) || input.size() > kMaxInputBytes) {
        err << "cannot read " << args.at(1) << "\n";
        return 1;
    }
    QString error;
    if (!OxfordDbWriter::writeFile(input.read(kMaxInputBytes), args.at(2), &error)) {
        err << args.at(2) << ": " << error << "\n";
        return 1;
    }
    return 0;
}
