#pragma once

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

// Block word lists that lookups read from disk, by the path of their .lix file, so that
// the next lookup in the same block opens no list file. Holds the 99 newest lists.
// Used on the GUI thread only.
class OfflineEngineIndexCache : public QObject {
    Q_OBJECT
public:
    static constexpr int kCapacity = 99;

    static OfflineEngineIndexCache* getSharedCache();
    ~OfflineEngineIndexCache() override = default;

    // Stores `list` under `key` as the newest entry and drops the oldest ones past the
    // capacity. Storing a key again replaces its list and makes it the newest.
    void cacheObject(const QStringList& list, const QString& key);
    // The stored list; empty when the key is not held.
    QStringList cachedObjectForKey(const QString& key) const;
    int count() const { return m_cache.size(); }

private:
    OfflineEngineIndexCache() = default;

    QMap<QString, QStringList> m_cache;
    // The keys of m_cache, oldest first.
    QStringList m_order;
};
