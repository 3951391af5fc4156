#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QSharedPointer>
#include <QWidget>

class QImage;

// Shows a picture cut to a round mask, at the size the widget has when the picture is set.
class QCircleImageWidget : public QWidget {
    Q_OBJECT
public:
    // Larger files are not read.
    static constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;

    explicit QCircleImageWidget(QWidget* parent = nullptr);
    ~QCircleImageWidget() override = default;

    void setImagePath(const QString& path);
    virtual void processImageData(const QByteArray& data);
    // The picture being shown; null when there is none.
    QSharedPointer<QPixmap> picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSharedPointer<QImage> circleImage(const QImage* source) const;

    QSharedPointer<QPixmap> m_picture;
};
