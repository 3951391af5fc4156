#pragma once

#include <QMutex>
#include <QString>

#include <atomic>

// A service's base URL from the URL table, read at its first use and kept for the life of
// the process. Each builder that needs one keeps its own.
class KeptUrl {
public:
    explicit KeptUrl(const QString& key);
    KeptUrl(const KeptUrl&) = delete;
    KeptUrl& operator=(const KeptUrl&) = delete;

    QString value();

private:
    friend class TestSeams;
    // The next use of every kept URL reads the table again: for tests, which give each case
    // a service of its own.
    static void forgetAll();

    const QString m_key;
    QMutex m_mutex;
    QString m_value;
    int m_generation = -1;
    static std::atomic<int> s_generation;
};
