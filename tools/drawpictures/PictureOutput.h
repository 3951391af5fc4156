// Where the drawer writes and how: every picture is painted on a transparent canvas with
// antialiasing and saved under the source folder given on the command line.
#pragma once

#include <QColor>
#include <QImage>
#include <QPen>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>
#include <functional>

class QPainter;

using Drawing = std::function<void(QPainter&, const QRectF&)>;

void setOutputFolder(const QString& top);
QImage paint(const QSize& size, const Drawing& draw);
bool saveImage(const QString& relative, const QImage& image, const char* format = "PNG");
bool save(const QString& relative, const QSize& size, const Drawing& draw, const char* format = "PNG");
bool saveAnimation(const QString& relative, const QVector<QImage>& frames, int delayCentiseconds);
QPen pen(const QColor& colour, qreal width);
