/*
 * Looks a URL up under a lock and caches it until a shared counter moves.
 */
#include "foundation/KeptUrl.h"

#include "foundation/Resource.h"

#include <QMutexLocker>

std::atomic<int> KeptUrl::s_generation{0};

KeptUrl::KeptUrl(const QString& key) : m_key(key) {}

QString KeptUrl::value() {
    QMutexLocker lock(&m_mutex);
    // Loaded before the lookup, so a forgetAll during it still forces another read.
    const int generation = s_generation.load();
    if (m_generation != generation) {
        m_value = Resource::getSharedResource()->getUrl(m_key);
        m_generation = generation;
    }
    return m_value;
}

void KeptUrl::forgetAll() {
    ++s_generation;
}
