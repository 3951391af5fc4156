#pragma once

#include "foundation/DownloadParam.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>

class QNetworkReply;
class QUrl;
class ReplyReader;
class ReplacingFile;

// What one transfer may cost before it fails.
struct DownloadLimits {
    int transferTimeoutMs = 30000;          // no progress for this long; 0: no limit
    qint64 maxFileBytes = 64 * 1024 * 1024; // body bytes, also of answers that are not kept
};

// One running download. The body of a 2xx answer streams into a temporary file beside
// the target, which replaces the target only when the whole transfer succeeded.
class DownloadSession : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRedirects = 10;

    // A null reply makes a session that fails with `refusal` once the event loop runs.
    DownloadSession(QNetworkReply* reply, int id, const DownloadParam& param, int redirects = 0,
                    const DownloadLimits& limits = DownloadLimits(), const QString& refusal = QString());
    ~DownloadSession() override;

    int id() const { return m_id; }
    const DownloadParam& param() const { return m_param; }
    QString downloadPath() const { return m_param.downloadPath; }
    QString errorText() const { return m_errorText; }
    QString redirectUrl() const { return m_redirectUrl; }
    int redirectCount() const { return m_redirects; }
    bool isSameSession(int id, const QString& url) const;

    // Stops the transfer without any signal; the target stays as it was.
    void downloadCellCanceled();
    void sendDownloadError() {}

    static bool isFetchable(const QUrl& url);

signals:
    void downloadSessionFinished(DownloadSession* pThis);
    void downloadSessionProgressChanged(DownloadSession* pThis);
    void urlRedirected(DownloadSession* pThis);

private slots:
    void on_reply_readyRead();
    void on_reply_updateDownloadProgress(qint64 bytesRead, qint64 totalBytes);
    void on_reply_finished();
    void finishFailed();

private:
    bool endedByReader();
    bool keep(const char* data, qint64 size);
    bool openFile();
    bool writeToFile(const char* data, qint64 size);
    bool takeRedirect();
    void fail(const QString& text);
    void discardFile();
    void detachReply();
    static QString withExtension(const QString& path, const QString& extension);

    int m_id;
    DownloadParam m_param;
    QNetworkReply* m_pReply;
    ReplyReader* m_reader = nullptr; // a child of the reply
    QString m_errorText;
    QString m_redirectUrl;
    QSharedPointer<ReplacingFile> m_file;
    qint64 m_bytesWritten = 0;
    int m_redirects;
};
