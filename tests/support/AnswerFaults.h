#pragma once

#include "tools/standin/StandInServer.h"

#include <QString>
#include <functional>

// Faults of an answer's size and pace, laid over any route's answer with setFault. The
// body the route gives becomes the head of the faulty answer.
namespace AnswerFaults {
using Fault = std::function<void(StandInResponse&)>;

// Chunked zeros after the head without end, as fast as the client reads them.
Fault endless();
// Chunked zeros after the head without end, one byte every 500 ms.
Fault drip();
// Announces `length` bytes, sends the first `sent` of them and then nothing more; the
// connection stays open.
Fault announced(qint64 length, qint64 sent = 16);
// The answer, but only after `ms`.
Fault lateHead(int ms);

// By name, for tables of cases: "endless", "drip", "over-announced" (200 MB announced, a
// few bytes sent) and "late head" (120 s before the head).
Fault named(const QString& name);
// Whether the named fault ends only by the client's time-out ("drip", "late head"), not at a
// cap.
bool failsByTimeOut(const QString& name);

// Lays a fault over every answer of a path for as long as it lives.
class Laid {
public:
    Laid(StandInServer* server, const QString& path, const Fault& fault);
    ~Laid();
    Laid(const Laid&) = delete;
    Laid& operator=(const Laid&) = delete;

private:
    StandInServer* m_server;
    QString m_path;
};
} // namespace AnswerFaults
