/*
 * Paints pictures in memory and writes them below one top folder, which all the saving functions
 * share. That folder has to be set before the first save, or the paths would start at the file
 * system's root. Failures are printed to stderr and returned as false.
 */
#include "PictureOutput.h"

#include "GifWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <cstdio>

namespace {
QString g_top;

QString outputPath(const QString& relative) {
    const QString path = g_top + QLatin1Char('/') + relative;
    // A folder that cannot be made is not reported here; it shows when the file is written.
    QDir().mkpath(QFileInfo(path).path());
    return path;
}
} // namespace

void setOutputFolder(const QString& top) {
    g_top = top;
}

QImage paint(const QSize& size, const Drawing& draw) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it has to be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

bool saveImage(const QString& relative, const QImage& image, const char* format) {
    const QString path = outputPath(relative);
    QImageWriter writer(path, format);
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

bool save(const QString& relative, const QSize& size, const Drawing& draw, const char* format) {
    return saveImage(relative, paint(size, draw), format);
}

bool saveAnimation(const QString& relative, const QVector<QImage>& frames, int delayCentiseconds) {
    const QString path = outputPath(relative);
    const QByteArray gif = encodeGif(frames, delayCentiseconds);
    QFile file(path);
    // The empty check comes first so that a failed encoding does not truncate an existing file.
    if (gif.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(gif) != gif.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QPen pen(const QColor& colour, qreal width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}
