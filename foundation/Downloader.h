#pragma once

#include "foundation/DownloadParam.h"
#include "foundation/DownloadSession.h"

#include <QMap>
#include <QObject>
#include <QSharedPointer>

class QNetworkAccessManager;

// Fetches files over HTTP GET, one session per request and per redirect, and reports
// the end of each with the session, so the requester can read its path and request.
class Downloader : public QObject {
    Q_OBJECT
public:
    static Downloader* getSharedDownloader();
    ~Downloader() override;

    // Starts a download and returns its id: 0, 1, 2 ... in the order of calls,
    // redirects included. Every request ends in downloadSuccess or downloadFailed,
    // emitted after this call returned.
    int download(const DownloadParam& param);
    // Stops a running download; no signal follows.
    void downloadCanceled(int id);

    // A transfer that makes no progress for this long fails; 0 waits for ever.
    void setTransferTimeout(int ms) { m_limits.transferTimeoutMs = ms; }
    // A body larger than this fails (64 MiB).
    qint64 maxFileBytes() const { return m_limits.maxFileBytes; }

signals:
    void downloadSuccess(DownloadSession* pSession);
    void downloadFailed(DownloadSession* pSession);
    void downloadProgressChanged(DownloadSession* pSession);

private slots:
    void on_session_downloadFinished(DownloadSession* pThis);
    void on_session_downloadProgressChanged(DownloadSession* pThis);
    void on_session_urlRedirected(DownloadSession* pThis);

private:
    friend class TestSeams;
    Downloader();
    void setMaxFileBytes(qint64 bytes) { m_limits.maxFileBytes = bytes; }
    int start(const DownloadParam& param, int redirects);
    void clearSession(DownloadSession* s);

    QSharedPointer<QNetworkAccessManager> m_manager;
    QMap<int, QSharedPointer<DownloadSession>> m_sessions;
    int m_nextId = 0;
    DownloadLimits m_limits;
};
