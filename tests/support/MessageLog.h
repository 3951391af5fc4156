#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

// Collects the output while it lives, for tests that check a diagnostic line. Debug lines
// of the program's areas are off in the tests: a test that checks one names their categories.
class MessageLog {
public:
    explicit MessageLog(const QStringList& debugCategories = QStringList());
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
