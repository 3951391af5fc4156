#pragma once

#include <QtGlobal>

// A loopback port that refuses every connection for as long as this object lives: the
// port is bound but never listened on, so no stand-in started meanwhile by a parallel
// test can be handed the same port.
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    quint16 port() const { return m_port; }

private:
    int m_socket = -1;
    quint16 m_port = 0;
};
