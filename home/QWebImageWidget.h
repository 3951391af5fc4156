#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSharedPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

class QMouseEvent;
class QNetworkAccessManager;
class QNetworkReply;

// Shows one picture, loaded over HTTP or handed in, stretched over the whole widget. A
// finished download is reported with its bytes, a failed one by a signal; a cancelled
// one (a newer URL, a picture set directly) reports nothing, nor does an answer whose
// status is neither 200 nor a redirect, which leaves the picture as it was. A press is
// passed on, so that the window can be dragged by its picture.
class QWebImageWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString imageUrl READ imageUrl WRITE setImageUrl DESIGNABLE true SCRIPTABLE true STORED true)
public:
    static constexpr int kTransferTimeoutMs = 30000;
    static constexpr int kMaxRedirects = 10;
    static constexpr qint64 kMaxImageBytes = 8 * 1024 * 1024;

    explicit QWebImageWidget(QWidget* parent = nullptr);

    void setImageUrl(const QString& url);
    QString imageUrl() const { return m_imageUrl; }
    // Also ends a download in flight, silently: the picture set here is the one wanted.
    void setPixmap(QSharedPointer<QImage> image);
    virtual void processImageData(const QByteArray& data);
    // Ends a fetch under way without a signal and forgets its URL; else does nothing.
    void cancelImageFetch();
    // A fetch is under way whose end will be signalled.
    bool isFetching() const { return m_reply || m_refusalPending; }
    bool hasPicture() const { return m_pixmap && !m_pixmap->isNull(); }
    QSharedPointer<QPixmap> pixmap() const { return m_pixmap; }

    // How long a download may go without progress before it fails; tests shorten it.
    void setTransferTimeout(int ms) { m_transferTimeoutMs = ms; }

signals:
    void clicked(QMouseEvent* event);
    void imageFetchFinished(const QByteArray& data);
    void imageFetchFailed();

public slots:
    void on_network_finished(QNetworkReply* reply);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fetch(const QUrl& url);
    void followRedirect(QNetworkReply* reply);
    void fail();
    void refuseLater();
    void abandonReply();
    void stopFetch();

    QString m_imageUrl;
    QSharedPointer<QPixmap> m_pixmap;
    QNetworkAccessManager* m_manager = nullptr;
    QNetworkReply* m_reply = nullptr;
    int m_hops = 0;
    // Bumped by every new fetch, so a refusal queued for an older one is dropped.
    int m_fetchSerial = 0;
    bool m_refusalPending = false;
    int m_transferTimeoutMs = kTransferTimeoutMs;
};
