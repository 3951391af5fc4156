/*
 * Adds the optional dictionary folders and the two voice packages to the shared engine, as far as
 * they exist under the offline resources path. One shared object serves all callers and keeps no
 * state of its own. A call walks two fixed lists in order, and that order becomes the engine's
 * order of asking. Nothing here remembers an earlier call.
 */
#include "offline/OfflineDictionaryModel.h"

#include "offline/OfflineEngine.h"
#include "offline/OfflineUtilities.h"

#include <QFileInfo>

// Owned here; dies at exit, after QApplication.
OfflineDictionaryModel* OfflineDictionaryModel::getSharedModel() {
    static const QSharedPointer<OfflineDictionaryModel> shared(new OfflineDictionaryModel);
    return shared.data();
}

bool OfflineDictionaryModel::installExistOfflineDictionary() {
    // The engine's first use installs the base dictionaries, so they come first.
    OfflineEngine* engine = OfflineEngine::getSharedOfflineEngine();
    const QString root = OfflineUtilities::getSharedUtilities()->getOfflineDictPath();
    static const char* const folders[] = {"ecfull",  "cefull", "ce_lj", "ec_lj",
                                          "ec_cizu", "ee",     "eccg",  "ec_tongfan"};
    bool result = false;
    for (const char* folder : folders) {
        const QString path = root + QLatin1Char('/') + QLatin1String(folder);
        // An absent path leaves the result as it was: if only ecfull exists and installs, the
        // seven folders after it do not turn true back to false.
        if (QFileInfo::exists(path))
            result = engine->installDictionaryFrom(path);
    }
    const QPair<const char*, QString> packages[] = {{"EVoiceData.v00", OFFLINE_VOICE_BRITISH},
                                                    {"UVoiceData.v00", OFFLINE_VOICE_AMERICAN}};
    for (const auto& package : packages) {
        const QString path = root + QLatin1Char('/') + QLatin1String(package.first);
        if (QFileInfo::exists(path))
            result = engine->installPronounciationFrom(path, package.second);
    }
    return result;
}
