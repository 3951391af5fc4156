/*
 * Runs one QMovie and makes its current frame the button's icon at each frame change; the movie
 * has no parent, so the destructor deletes it.
 */
#include "app/QGifPushButton.h"

#include <QMovie>

QGifPushButton::QGifPushButton(QWidget* parent) : QPushButton(parent) {}

QGifPushButton::~QGifPushButton() {
    delete m_movie;
}

void QGifPushButton::setGif(const QString& path) {
    if (!m_movie) {
        m_movie = new QMovie(path);
        connect(m_movie, &QMovie::frameChanged, this, &QGifPushButton::setGifButtonIcon);
    }
    m_movie->start();
}

void QGifPushButton::setGifButtonIcon(int) {
    setIcon(QIcon(m_movie->currentPixmap()));
}
