#include "foundation/DownloadSession.h"

#include "foundation/ReplacingFile.h"
#include "foundation/ReplyReader.h"
#include "foundation/WebLink.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QUrl>

namespace {
bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307;
}
bool isSuccess(int status) {
    return status >= 200 && status <= 299;
}
} // namespace

DownloadSession::DownloadSession(QNetworkReply* reply, int id, const DownloadParam& param, int redirects,
                                 const DownloadLimits& limits, const QString& refusal)
    : m_id(id), m_param(param), m_pReply(reply), m_redirects(redirects) {
    if (!reply) {
        // The requester learns of the refusal through the end signal, after download() returned.
        m_errorText = refusal.isEmpty() ? QStringLiteral("Download refused") : refusal;
        QMetaObject::invokeMethod(this, &DownloadSession::finishFailed, Qt::QueuedConnection);
        return;
    }
    m_reader = ReplyReader::stream(
        reply, limits.maxFileBytes, [this](const char* data, qint64 size) { return keep(data, size); },
        limits.transferTimeoutMs);
    connect(reply, &QNetworkReply::readyRead, this, &DownloadSession::on_reply_readyRead);
    connect(reply, &QNetworkReply::downloadProgress, this, &DownloadSession::on_reply_updateDownloadProgress);
    connect(reply, &QNetworkReply::finished, this, &DownloadSession::on_reply_finished);
}

DownloadSession::~DownloadSession() {
    discardFile();
    detachReply();
    if (m_pReply)
        m_pReply->deleteLater();
}

bool DownloadSession::isSameSession(int id, const QString& url) const {
    return id == m_id || url == m_param.initialUrl;
}

void DownloadSession::downloadCellCanceled() {
    discardFile();
    detachReply();
    if (m_pReply)
        m_pReply->deleteLater();
    m_pReply = nullptr;
}

bool DownloadSession::isFetchable(const QUrl& url) {
    return WebLink::isWebUrl(url);
}

// The reader takes every piece as it arrives and hands it to keep().
void DownloadSession::on_reply_readyRead() {}

void DownloadSession::on_reply_updateDownloadProgress(qint64, qint64) {
    emit downloadSessionProgressChanged(this);
}

void DownloadSession::on_reply_finished() {
    if (!m_reader->drain() && endedByReader())
        return;
    if (!m_errorText.isEmpty())
        return; // a write failed: fail() has taken over
    const int status = m_pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (isRedirect(status)) {
        if (takeRedirect())
            emit urlRedirected(this);
        else
            emit downloadSessionFinished(this);
        return; // the handler may have destroyed this session
    }
    if (!isSuccess(status))
        m_errorText = QStringLiteral("Unhandle status code %1 \n").arg(status);
    else if (m_bytesWritten == 0)
        m_errorText = QStringLiteral("No File Data Received");
    if (m_pReply->error() != QNetworkReply::NoError)
        m_errorText = QStringLiteral("errorNo:%1, error:%2")
                          .arg(QString::number(m_pReply->error()), m_pReply->errorString());
    if (m_errorText.isEmpty() && !m_file->commit())
        m_errorText = QStringLiteral("Cannot save %1: %2").arg(m_param.downloadPath, m_file->errorString());
    discardFile();
    emit downloadSessionFinished(this);
}

// A transfer the reader refused fails with the reason; true when that was the end.
bool DownloadSession::endedByReader() {
    switch (m_reader->failure()) {
    case ReplyReader::Failure::TooLarge:
        fail(QStringLiteral("File too large: more than %1 bytes").arg(m_reader->cap()));
        return true;
    case ReplyReader::Failure::TimedOut:
        fail(QStringLiteral("Transfer timed out: no progress for %1 ms").arg(m_reader->timeoutMs()));
        return true;
    case ReplyReader::Failure::None:
        return false;
    }
    return false;
}

void DownloadSession::finishFailed() {
    emit downloadSessionFinished(this);
}

// Only a 2xx body is kept; every other body is read and dropped, so memory stays bounded
// whatever the server sends.
bool DownloadSession::keep(const char* data, qint64 size) {
    if (!isSuccess(m_pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()))
        return true;
    return openFile() && writeToFile(data, size);
}

bool DownloadSession::openFile() {
    if (m_file)
        return true;
    if (m_param.downloadPath.isEmpty()) {
        fail(QStringLiteral("Cannot write: no download path"));
        return false;
    }
    if (!m_param.fileExtension.isEmpty())
        m_param.downloadPath = withExtension(m_param.downloadPath, m_param.fileExtension);
    QDir().mkpath(QFileInfo(m_param.downloadPath).absolutePath());
    auto file = QSharedPointer<ReplacingFile>::create(m_param.downloadPath);
    if (!file->open()) {
        fail(QStringLiteral("Cannot write %1: %2").arg(m_param.downloadPath, file->errorString()));
        return false;
    }
    m_file = file;
    return true;
}

bool DownloadSession::writeToFile(const char* data, qint64 size) {
    if (!m_file->write(data, size)) {
        fail(QStringLiteral("Cannot write %1: %2").arg(m_param.downloadPath, m_file->errorString()));
        return false;
    }
    m_bytesWritten += size;
    return true;
}

bool DownloadSession::takeRedirect() {
    const QUrl target = m_pReply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (target.isEmpty()) {
        m_errorText = QStringLiteral("Redirect without a target");
        return false;
    }
    const QUrl resolved = m_pReply->url().resolved(target);
    if (!isFetchable(resolved)) {
        m_errorText = QStringLiteral("Refused redirect to %1").arg(resolved.toString());
        return false;
    }
    if (m_redirects >= kMaxRedirects) {
        m_errorText = QStringLiteral("More than %1 redirects").arg(kMaxRedirects);
        return false;
    }
    m_redirectUrl = resolved.toString();
    return true;
}

// Ends the transfer with `text`; the end signal follows from the event loop, never from
// inside a reply's own signal.
void DownloadSession::fail(const QString& text) {
    m_errorText = text;
    discardFile();
    detachReply();
    QMetaObject::invokeMethod(this, &DownloadSession::finishFailed, Qt::QueuedConnection);
}

void DownloadSession::discardFile() {
    m_file.reset(); // an uncommitted file takes its temporary file with it
}

void DownloadSession::detachReply() {
    if (!m_pReply)
        return;
    m_reader->detach();
    m_pReply->disconnect(this);
    ReplyReader::cancel(m_pReply);
}

// Replaces the suffix of the file name (not of the folders above it); appends one when
// the name has none.
QString DownloadSession::withExtension(const QString& path, const QString& extension) {
    if (extension.contains(QLatin1Char('/')))
        return path;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash + 1 ? path.left(dot) : path;
    return stem + QLatin1Char('.') + extension;
}
