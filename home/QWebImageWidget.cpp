/*
 * Downloads a picture asynchronously and paints it. setImageUrl leads to fetch, whose reply comes
 * back in on_network_finished: a redirect starts the next fetch, a good body is decoded into
 * m_pixmap, an error goes to fail. m_reply names the one reply that still counts; stopFetch drops
 * it before a new fetch or a picture set directly, so a late answer changes nothing.
 */
#include "home/QWebImageWidget.h"

#include "foundation/ImageDecode.h"
#include "foundation/LogCategories.h"
#include "foundation/ReplyReader.h"
#include "foundation/WebLink.h"

#include <QDebug>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>

QWebImageWidget::QWebImageWidget(QWidget* parent) : QWidget(parent) {}

void QWebImageWidget::setImageUrl(const QString& url) {
    if (url == m_imageUrl || (url.isEmpty() && m_imageUrl.isEmpty()))
        return;
    m_imageUrl = url;
    // Counted per URL set here: redirects call fetch directly, so the count lasts through a whole
    // chain.
    m_hops = 0;
    fetch(QUrl(url));
}

void QWebImageWidget::fetch(const QUrl& url) {
    stopFetch();
    if (!WebLink::isWebUrl(url)) {
        qCDebug(lcPage) << "QWebImageWidget: no web picture:" << url.toString().left(200);
        refuseLater();
        return;
    }
    // Made at the first fetch and reused, so the signal is connected just once.
    if (!m_manager) {
        m_manager = new QNetworkAccessManager(this);
        connect(m_manager, &QNetworkAccessManager::finished, this, &QWebImageWidget::on_network_finished);
    }
    QNetworkRequest request(url);
    // Redirects come back as finished replies, so that followRedirect can check each hop.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_reply = m_manager->get(request);
    ReplyReader::read(m_reply, kMaxImageBytes, m_transferTimeoutMs);
}

// A refused URL fails like a download would: after the caller has returned.
void QWebImageWidget::refuseLater() {
    m_refusalPending = true;
    // A refusal queued at serial 1 does nothing if setPixmap has raised the serial to 2 before the
    // timer fires.
    const int serial = m_fetchSerial;
    QTimer::singleShot(0, this, [this, serial] {
        if (serial != m_fetchSerial || !m_refusalPending)
            return;
        m_refusalPending = false;
        fail();
    });
}

// The pointer is cleared first: a handler that still sees the old reply end takes it for a
// stale one.
void QWebImageWidget::abandonReply() {
    QNetworkReply* old = m_reply;
    m_reply = nullptr;
    ReplyReader::drop(old);
}

void QWebImageWidget::stopFetch() {
    abandonReply();
    ++m_fetchSerial;
    m_refusalPending = false;
}

void QWebImageWidget::cancelImageFetch() {
    if (!isFetching())
        return;
    stopFetch();
    m_imageUrl = QString();
}

void QWebImageWidget::setPixmap(QSharedPointer<QImage> image) {
    stopFetch();
    m_imageUrl = QString();
    // No image gives a null pixmap, not a null pointer: paintEvent then draws nothing instead of
    // the style's background.
    m_pixmap = QSharedPointer<QPixmap>::create(image ? QPixmap::fromImage(*image) : QPixmap());
    update();
}

void QWebImageWidget::processImageData(const QByteArray& data) {
    const QImage image = ImageDecode::decode(data);
    m_pixmap = QSharedPointer<QPixmap>::create(QPixmap::fromImage(image));
    if (image.isNull())
        qCDebug(lcPage) << "QWebImageWidget load image failed ";
}

void QWebImageWidget::on_network_finished(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != m_reply)
        return;
    // Cleared before any signal, so a slot sees isFetching() false and may start a new fetch.
    m_reply = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError) {
        if (status == 301 || status == 302) {
            followRedirect(reply);
            return;
        }
        if (status != 200) {
            qCDebug(lcPage) << "QWebImageWidget: status not taken:" << status;
            return;
        }
    }
    ReplyReader* reader = ReplyReader::of(reply);
    QByteArray body;
    if (reply->error() != QNetworkReply::NoError || !reader->takeBody(body)) {
        qCDebug(lcPage) << "QWebImageWidget: download failed:" << reply->error() << status
                        << int(reader->failure());
        fail();
        return;
    }
    // Sent before decoding: a directly connected slot still finds the previous picture in
    // pixmap().
    emit imageFetchFinished(body);
    processImageData(body);
    update();
}

// Each hop is resolved against the URL it came from and must stay on the web.
void QWebImageWidget::followRedirect(QNetworkReply* reply) {
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    const QUrl resolved = reply->url().resolved(target);
    // Ten hops are followed and the eleventh fails. The target itself is tested for emptiness, as
    // an empty one would resolve to the URL just fetched.
    if (target.isEmpty() || ++m_hops > kMaxRedirects || !WebLink::isWebUrl(resolved)) {
        qCDebug(lcPage) << "QWebImageWidget: redirect not followed:" << resolved.toString().left(200)
                        << m_hops;
        fail();
        return;
    }
    // imageUrl() now gives the redirected URL, so setting the first one again starts a new
    // download.
    m_imageUrl = resolved.toString();
    fetch(resolved);
}

void QWebImageWidget::fail() {
    // Reset before the signal, so a slot can set a substitute picture without losing it here.
    m_pixmap.reset();
    update();
    emit imageFetchFailed();
}

void QWebImageWidget::mousePressEvent(QMouseEvent* event) {
    emit clicked(event);
}

void QWebImageWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_pixmap) {
        // A plain QWidget subclass must draw its style sheet background itself.
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
        return;
    }
    painter.drawPixmap(QRect(0, 0, width(), height()), *m_pixmap);
}
