// A dictionary folder as it may be found on disk, installed and asked, with the cache
// thread's maps of it or without them. The first piece holds the options: "cache" on its
// first line, the completion count on the second, then up to four words; every further
// piece is one file, its name on the first line. Lookups asked twice give the same models,
// and a completion list is never longer than asked.
#include "fuzz/FuzzSupport.h"
#include "offline/OfflineDictionaryCacheThread.h"
#include "offline/OfflineEngine.h"
#include "offline/OfflineEnginePrivate.h"
#include "tests/support/KindDump.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
constexpr int kMaxWords = 4;

bool safeName(const QString& name) {
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_]+(/[A-Za-z0-9_]+)?\\.[a-z]{3}$"));
    return allowed.match(name).hasMatch();
}

void writeFolder(const QString& folder, const QList<QByteArray>& parts) {
    for (int i = 1; i < parts.size(); ++i) {
        const int lineEnd = parts[i].indexOf('\n');
        const QString name = QString::fromUtf8(parts[i].left(lineEnd < 0 ? 0 : lineEnd));
        if (!safeName(name))
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).path());
        FuzzSupport::writeFile(path, parts[i].mid(lineEnd + 1));
    }
}

void useCacheOf(OfflineEngine* engine, const QString& folder) {
    OfflineDictionaryCacheThread reader(folder);
    reader.start();
    reader.wait();
    OfflineEnginePrivate::of(*engine).takeCache(reader);
}

QString lookup(OfflineEngine* engine, DictionaryInfo& info, const QString& word) {
    const auto answer = engine->queryOffline(word, info);
    if (!answer)
        return QStringLiteral("none");
    QString dump;
    if (answer->isDict() && answer->dictionary())
        dump += KindDump::dump(*answer->dictionary());
    if (answer->isVector()) {
        for (const auto& model : answer->dictionaryVector())
            dump += QLatin1Char(' ') + (model ? KindDump::dump(*model) : QStringLiteral("null"));
    }
    return dump;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    OfflineEngine* engine = OfflineEngine::getSharedOfflineEngine();
    static const QString empty = FuzzSupport::freshFolder(QStringLiteral("no-dictionaries"));
    const QString folder = FuzzSupport::freshFolder(QStringLiteral("dictionary"));
    const QList<QByteArray> parts = FuzzSupport::pieces(data, size);
    writeFolder(folder, parts);
    const QStringList options = QString::fromUtf8(parts.value(0)).split(QLatin1Char('\n'));
    const bool cached = options.value(0).contains(QLatin1String("cache"));
    const int count = qBound(0, options.value(1).toInt(), 64);
    const QStringList words = options.mid(2, kMaxWords);

    const int installedBefore = engine->installedDictionaries().size();
    const bool installed = engine->installDictionaryFrom(folder);
    const auto dictionaries = engine->installedDictionaries();
    if (cached)
        useCacheOf(engine, folder);
    if (installed && dictionaries.size() > installedBefore) {
        DictionaryInfo& info = *dictionaries.last();
        for (const QString& word : words) {
            const QString first = lookup(engine, info, word);
            FUZZ_CHECK(lookup(engine, info, word) == first, first);
            const QSharedPointer<QStringList> completions = engine->queryWordIndex(word, count);
            FUZZ_CHECK(completions && completions->size() <= count, QString::number(completions->size()));
            FUZZ_CHECK(engine->queryOfflineWordIndex(word, info).size() <= count, word);
        }
    }
    // Back to no dictionary and no maps for the next input.
    while (engine->installedDictionaries().size() > installedBefore)
        engine->uninstallDictionary(engine->installedDictionaries().last()->dictName());
    if (cached)
        useCacheOf(engine, empty);
    return 0;
}
