#pragma once

#include <QPushButton>

class QMovie;

// A push button whose icon plays an animated picture.
class QGifPushButton : public QPushButton {
    Q_OBJECT
public:
    explicit QGifPushButton(QWidget* parent = nullptr);
    ~QGifPushButton() override;

    // The first path given is the animation for good; later calls restart it.
    void setGif(const QString& path);

public slots:
    void setGifButtonIcon(int frame);

private:
    QMovie* m_movie = nullptr;
};
