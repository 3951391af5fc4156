/*
 * Runs HTTP downloads as sessions held in a map under increasing ids, and passes their ends and
 * progress on as signals of its own. A refused URL also gets a session, so it fails along the same
 * path as a broken transfer. A redirect ends one session and starts the next with the request
 * carried over. The map keeps the sessions alive, so a slot that removes one must first hold a
 * reference to it.
 */
#include "foundation/Downloader.h"

#include "foundation/Utilities.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

// Owned here; dies at exit, after QApplication: the sessions, and their replies, go before their manager.
Downloader* Downloader::getSharedDownloader() {
    static const QSharedPointer<Downloader> shared(new Downloader);
    return shared.data();
}

Downloader::Downloader() : m_manager(new QNetworkAccessManager) {}

Downloader::~Downloader() {
    // Sessions first: they hand their replies back to the manager.
    m_sessions.clear();
}

int Downloader::download(const DownloadParam& param) {
    return start(param, 0);
}

int Downloader::start(const DownloadParam& param, int redirects) {
    const int id = m_nextId++;
    const QUrl url(param.requestUrl);
    QSharedPointer<DownloadSession> session;
    if (DownloadSession::isFetchable(url)) {
        QNetworkRequest request(url);
        // Left to Qt, redirects would be followed unseen; handled manually, each target passes the
        // session's URL check and redirect limit.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        session.reset(new DownloadSession(m_manager->get(request), id, param, redirects, m_limits));
    } else {
        session.reset(new DownloadSession(nullptr, id, param, redirects, m_limits,
                                          QStringLiteral("Refused URL: %1").arg(param.requestUrl)));
    }
    // Stored and connected before control returns to the event loop, where even a refused
    // session's queued failure is delivered.
    m_sessions.insert(id, session);
    connect(session.data(), &DownloadSession::downloadSessionFinished, this,
            &Downloader::on_session_downloadFinished);
    connect(session.data(), &DownloadSession::downloadSessionProgressChanged, this,
            &Downloader::on_session_downloadProgressChanged);
    connect(session.data(), &DownloadSession::urlRedirected, this, &Downloader::on_session_urlRedirected);
    return id;
}

void Downloader::downloadCanceled(int id) {
    const QSharedPointer<DownloadSession> session = m_sessions.value(id);
    if (!session)
        return;
    session->disconnect(this);
    session->downloadCellCanceled();
    m_sessions.remove(id);
}

void Downloader::clearSession(DownloadSession* s) {
    s->disconnect();
    const int id = s->id();
    // Removes the entry only while it still holds this very session; if a handler has cancelled it
    // already, nothing is left to remove.
    if (m_sessions.value(id).data() == s)
        m_sessions.remove(id);
}

void Downloader::on_session_downloadFinished(DownloadSession* pThis) {
    // Held here, so that a requester that cancels or starts downloads from its handler
    // cannot destroy the session under this call.
    const QSharedPointer<DownloadSession> keep = m_sessions.value(pThis->id());
    if (pThis->errorText().isEmpty())
        emit downloadSuccess(pThis);
    else
        emit downloadFailed(pThis);
    clearSession(pThis);
}

void Downloader::on_session_downloadProgressChanged(DownloadSession* pThis) {
    emit downloadProgressChanged(pThis);
}

void Downloader::on_session_urlRedirected(DownloadSession* pThis) {
    DownloadParam next = pThis->param();
    next.requestUrl = pThis->redirectUrl();
    next.downloadPath = Utilities::getSharedUtilities()->getVoiceFilepathByURL(next.requestUrl);
    // Filled in at the first hop only, so later hops still carry the URL first asked for.
    if (next.initialUrl.isEmpty())
        next.initialUrl = pThis->param().requestUrl;
    // The first request carries 0, so the session carrying 10 may still run but refuses a further
    // redirect.
    const int redirects = pThis->redirectCount() + 1;
    // Without this reference clearSession() would delete the session while its own signal is still
    // being emitted.
    const QSharedPointer<DownloadSession> keep = m_sessions.value(pThis->id());
    clearSession(pThis);
    start(next, redirects);
}
