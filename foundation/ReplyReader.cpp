#include "foundation/ReplyReader.h"

#include <QNetworkReply>

namespace {
// Reads the device in pieces, handing each to `take`, until it holds no more or `take`
// says stop; false in that case.
template <typename Take> bool readPieces(QIODevice* device, Take take) {
    char piece[ReplyReader::kStepBytes];
    for (;;) {
        const qint64 got = device->read(piece, sizeof piece);
        if (got <= 0)
            return true;
        if (!take(piece, got))
            return false;
    }
}
} // namespace

ReplyReader* ReplyReader::read(QNetworkReply* reply, qint64 cap, int timeoutMs) {
    return new ReplyReader(reply, cap, Sink(), timeoutMs);
}

ReplyReader* ReplyReader::stream(QNetworkReply* reply, qint64 cap, Sink sink, int timeoutMs) {
    return new ReplyReader(reply, cap, std::move(sink), timeoutMs);
}

ReplyReader* ReplyReader::of(const QNetworkReply* reply) {
    return reply ? reply->findChild<ReplyReader*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

ReplyReader::ReplyReader(QNetworkReply* reply, qint64 cap, Sink sink, int timeoutMs)
    : QObject(reply), m_reply(reply), m_cap(cap), m_sink(std::move(sink)), m_timeoutMs(timeoutMs) {
    // Without a limit Qt moves the whole answer into the reply as fast as it arrives, and
    // while it keeps coming it even holds back readyRead: nothing could refuse it in time.
    // A request with a body is started by Qt only on the next pass of the event loop, and
    // a limit set before that never reaches its network thread: it is set again then.
    const qint64 step = qBound<qint64>(1, cap, kStepBytes);
    reply->setReadBufferSize(step);
    QMetaObject::invokeMethod(
        this, [reply, step] { reply->setReadBufferSize(step); }, Qt::QueuedConnection);
    connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyReader::onMetaDataChanged);
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this](qint64, qint64 total) { checkAnnounced(total); });
    connect(reply, &QNetworkReply::readyRead, this, &ReplyReader::drain);
    connect(reply, &QNetworkReply::finished, &m_progressTimer, &QTimer::stop);
    m_progressTimer.setSingleShot(true);
    connect(&m_progressTimer, &QTimer::timeout, this, &ReplyReader::onProgressTimeout);
    if (timeoutMs > 0)
        m_progressTimer.start(timeoutMs);
}

bool ReplyReader::drain() {
    if (m_ended || m_failure != Failure::None)
        return false;
    return readPieces(m_reply, [this](const char* data, qint64 size) { return take(data, size); });
}

bool ReplyReader::takeBody(QByteArray& body) {
    body.clear();
    if (!drain())
        return false;
    body.swap(m_body);
    return true;
}

void ReplyReader::detach() {
    m_ended = true;
    m_sink = Sink();
    m_progressTimer.stop();
}

bool ReplyReader::take(const char* data, qint64 size) {
    m_received += size;
    if (m_received > m_cap) {
        refuse(Failure::TooLarge);
        return false;
    }
    if (m_received - m_progressMark >= kProgressBytes) {
        m_progressMark = m_received;
        if (m_progressTimer.isActive())
            m_progressTimer.start();
    }
    if (!m_sink) {
        m_body.append(data, static_cast<int>(size));
        return true;
    }
    if (!m_sink(data, size)) {
        m_ended = true;
        return false;
    }
    return true;
}

void ReplyReader::onMetaDataChanged() {
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid())
        checkAnnounced(announced.toLongLong());
}

void ReplyReader::checkAnnounced(qint64 total) {
    if (total > m_cap)
        refuse(Failure::TooLarge);
}

void ReplyReader::onProgressTimeout() {
    refuse(Failure::TimedOut);
}

// The reply's handlers run inside the abort; they find the failure already set.
void ReplyReader::refuse(Failure failure) {
    if (m_ended || m_failure != Failure::None)
        return;
    m_failure = failure;
    m_progressTimer.stop();
    m_body = QByteArray();
    cancel(m_reply);
}

void ReplyReader::cancel(QNetworkReply* reply) {
    if (!reply || !reply->isRunning() || reply->error() != QNetworkReply::NoError)
        return;
    const QString scheme = reply->url().scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return;
    reply->abort();
}

void ReplyReader::drop(QNetworkReply* reply) {
    if (!reply)
        return;
    if (ReplyReader* reader = of(reply))
        reader->detach();
    reply->deleteLater();
}

bool ReplyReader::readBinaryBody(QIODevice* device, qint64 cap, QByteArray& body) {
    body.clear();
    const bool whole = readPieces(device, [&body, cap](const char* data, qint64 size) {
        if (body.size() + size > cap)
            return false;
        body.append(data, static_cast<int>(size));
        return true;
    });
    if (!whole)
        body.clear();
    return whole;
}

bool ReplyReader::readBody(QIODevice* device, qint64 cap, QByteArray& body) {
    if (!readBinaryBody(device, cap, body))
        return false;
    cutAtNul(body);
    return true;
}

void ReplyReader::cutAtNul(QByteArray& text) {
    const int nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
}
