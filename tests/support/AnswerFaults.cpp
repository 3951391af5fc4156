/*
 * Each fault is a function that edits the response a route has produced. Laid sets one on a path
 * and clears it when destroyed, so the server must outlive it.
 */
#include "tests/support/AnswerFaults.h"

namespace AnswerFaults {
Fault endless() {
    return [](StandInResponse& r) {
        r.chunked = true;
        r.endlessZeros = true;
    };
}

Fault drip() {
    return [](StandInResponse& r) {
        r.chunked = true;
        r.endlessZeros = true;
        r.trickleMs = 500;
        r.trickleBytes = 1;
    };
}

Fault announced(qint64 length, qint64 sent) {
    return [length, sent](StandInResponse& r) {
        r.declaredLength = length;
        // Pads with spaces or cuts to the bytes to be sent: with the default of 16, a 5-byte body
        // gets 11 spaces.
        r.body = r.body.leftJustified(int(qMin(sent, length)), ' ', true);
        r.stallAfter = sent;
    };
}

Fault lateHead(int ms) {
    return [ms](StandInResponse& r) { r.delayMs = ms; };
}

Fault named(const QString& name) {
    if (name == QLatin1String("endless"))
        return endless();
    if (name == QLatin1String("drip"))
        return drip();
    if (name == QLatin1String("over-announced"))
        return announced(200 * 1024 * 1024);
    if (name == QLatin1String("late head"))
        return lateHead(120 * 1000);
    // qFatal ends the program, so a misspelt name cannot pass as a case without a fault.
    qFatal("no answer fault named %s", qPrintable(name));
    return {};
}

bool failsByTimeOut(const QString& name) {
    return name == QLatin1String("drip") || name == QLatin1String("late head");
}

Laid::Laid(StandInServer* server, const QString& path, const Fault& fault) : m_server(server), m_path(path) {
    m_server->setFault(m_path, fault);
}

Laid::~Laid() {
    m_server->clearFault(m_path);
}
} // namespace AnswerFaults
