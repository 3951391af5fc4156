// Writes an offline dictionary folder from its readable source.
// Usage: lexorin-dictwriter SOURCE FOLDER   (FOLDER is replaced as a whole)
#include "tools/dictwriter/DictionarySource.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: lexorin-dictwriter SOURCE FOLDER\n");
        return 2;
    }
    DictionarySource source;
    if (!source.read(args.at(1))) {
        std::fprintf(stderr, "%s\n", qPrintable(source.errorString()));
        return 1;
    }
    QDir folder(args.at(2));
    if (folder.exists() && !folder.removeRecursively()) {
        std::fprintf(stderr, "cannot empty %s\n", qPrintable(args.at(2)));
        return 1;
    }
    if (!source.writer()->write(args.at(2))) {
        std::fprintf(stderr, "%s\n", qPrintable(source.writer()->errorString()));
        return 1;
    }
    return 0;
}
