/*
 * Keeps word lists in a map and their keys in an age-ordered list, and the two must change
 * together.
 */
#include "offline/OfflineEngineIndexCache.h"

// Owned here; dies at exit, after QApplication.
OfflineEngineIndexCache* OfflineEngineIndexCache::getSharedCache() {
    static const QSharedPointer<OfflineEngineIndexCache> shared(new OfflineEngineIndexCache);
    return shared.data();
}

void OfflineEngineIndexCache::cacheObject(const QStringList& list, const QString& key) {
    // A key stands once in m_order; a leftover older place would later evict the list just
    // renewed.
    if (m_cache.contains(key))
        m_order.removeOne(key);
    m_cache.insert(key, list);
    m_order.append(key);
    while (m_cache.size() > kCapacity)
        m_cache.remove(m_order.takeFirst());
}

QStringList OfflineEngineIndexCache::cachedObjectForKey(const QString& key) const {
    return m_cache.value(key);
}
