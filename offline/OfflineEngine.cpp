#include "offline/OfflineEngine.h"

OfflineEngine* OfflineEngine::getSharedOfflineEngine() {
    static QSharedPointer<OfflineEngine> engine(new OfflineEngine());
    return engine.data();
}

OfflineDictionaryVector OfflineEngine::queryOffline(const QString&, int) { return {}; }

OfflineDictionaryVector OfflineEngine::queryPronounciationOffline(const QString&) { return {}; }

QSharedPointer<Dictionary> OfflineEngine::queryOxfordOffline(const QString&) { return {}; }

QSharedPointer<Dictionary> OfflineEngine::queryCollinsOffline(const QString&) { return {}; }
