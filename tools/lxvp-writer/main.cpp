// Writes a pronunciation package from AMR files.
// Usage: lxvp-writer PACKAGE SOURCE...
//   SOURCE is WORD=FILE, or a folder whose every FILE.amr is the sound of the word FILE.
#include "tools/writers/PronounciationPackageWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {
// Sizes and offsets in a package are 32-bit; a pronunciation is a few kilobytes.
constexpr qint64 kMaxSoundBytes = 16 * 1024 * 1024;

// Checks one word and its sound file and hands both to the writer. The first failed check prints
// one line and returns false, with nothing added for this word.
bool addSound(PronounciationPackageWriter& writer, const QString& word, const QString& path) {
    if (word.isEmpty() || word.size() > PronounciationPackageWriter::kMaxWordUnits) {
        std::fprintf(stderr, "lxvp-writer: the word of %s is empty or longer than %d units\n",
                     qPrintable(path), PronounciationPackageWriter::kMaxWordUnits);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSoundBytes) {
        std::fprintf(stderr, "lxvp-writer: cannot read %s, or it is larger than %lld bytes\n",
                     qPrintable(path), kMaxSoundBytes);
        return false;
    }
    // The read is capped as well, so no more than the limit is taken even if the file grows after
    // the size check.
    const QByteArray sound = file.read(kMaxSoundBytes);
    // An AMR narrowband file starts with these six bytes. A wideband file starts with "#!AMR-WB"
    // and is refused here.
    if (!sound.startsWith("#!AMR\n")) {
        std::fprintf(stderr, "lxvp-writer: %s is no AMR file\n", qPrintable(path));
        return false;
    }
    writer.add(word, sound);
    return true;
}

// A folder is tried first, so an existing folder with "=" in its name is still read as a folder.
// Its files are taken in name order without descending into subfolders; an empty folder adds
// nothing and succeeds.
bool addSource(PronounciationPackageWriter& writer, const QString& source) {
    const QFileInfo info(source);
    if (info.isDir()) {
        const QDir folder(source);
        const auto files = folder.entryInfoList({QStringLiteral("*.amr")}, QDir::Files, QDir::Name);
        for (const QFileInfo& file : files) {
            if (!addSound(writer, file.completeBaseName(), file.filePath()))
                return false;
        }
        return true;
    }
    // The first "=" splits the argument, so the path may hold more: cat=a=b.amr is the word "cat"
    // and the file a=b.amr. With nothing before it the word is empty, and addSound refuses it.
    const int equals = source.indexOf(QLatin1Char('='));
    if (equals < 0) {
        std::fprintf(stderr, "lxvp-writer: %s is neither a folder nor WORD=FILE\n", qPrintable(source));
        return false;
    }
    return addSound(writer, source.left(equals), source.mid(equals + 1));
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: lxvp-writer PACKAGE SOURCE...\n");
        return 2;
    }
    PronounciationPackageWriter writer;
    for (int i = 2; i < args.size(); ++i) {
        if (!addSource(writer, args.at(i)))
            return 1;
    }
    // Reached only when every source was accepted, so a bad source ends the run before the package
    // is touched.
    QDir().mkpath(QFileInfo(args.at(1)).absolutePath());
    if (!writer.write(args.at(1))) {
        std::fprintf(stderr, "lxvp-writer: cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
