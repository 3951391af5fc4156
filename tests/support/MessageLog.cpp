/*
 * Takes over Qt's message handler while a log lives and stores each message's text. The handler is
 * static and finds its log through g_active, so only one log may live at a time. The mutex is
 * there because messages can come from any thread.
 */
#include "tests/support/MessageLog.h"

#include "foundation/LogCategories.h"

#include <QMutexLocker>

namespace {
MessageLog* g_active = nullptr;
}

MessageLog::MessageLog(const QStringList& debugCategories) {
    QLoggingCategory::setFilterRules(LogCategories::quietRules(debugCategories));
    g_active = this;
    m_previous = qInstallMessageHandler(&MessageLog::handler);
}

MessageLog::~MessageLog() {
    qInstallMessageHandler(m_previous);
    g_active = nullptr;
    QLoggingCategory::setFilterRules(LogCategories::quietRules());
}

void MessageLog::handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (MessageLog* log = g_active) {
        QMutexLocker lock(&log->m_mutex);
        log->m_messages.append(message);
        // Qt aborts once the handler returns from a fatal message, so the previous handler must
        // print it first.
        if (type == QtFatalMsg && log->m_previous)
            log->m_previous(type, context, message);
    }
}

QStringList MessageLog::messages() const {
    QMutexLocker lock(&m_mutex);
    return m_messages;
}

bool MessageLog::contains(const QString& text) const {
    // messages() locks and returns a copy; holding the lock here as well would deadlock.
    for (const QString& line : messages()) {
        if (line.contains(text))
            return true;
    }
    return false;
}

void MessageLog::clear() {
    QMutexLocker lock(&m_mutex);
    m_messages.clear();
}
