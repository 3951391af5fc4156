#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

// Collects the debug output while it lives, for tests that check a diagnostic line.
class MessageLog {
public:
    MessageLog();
    ~MessageLog();
    QStringList messages() const;
    bool contains(const QString& text) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    QtMessageHandler m_previous;
    mutable QMutex m_mutex;
    QStringList m_messages;
};
