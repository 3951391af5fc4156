#pragma once

#include <QPair>
#include <QString>
#include <QVector>

// How the daily-sentence list answers, for tests; "" is the normal answer. The names are
// listed in DailySentenceRoutes.cpp. Holds until changed, for every server of the process.
namespace DailySentenceRoutes {
void setScenario(const QString& scenario);
QString scenario();
// The colour the stand-in paints the picture of that path with (0xRRGGBB).
unsigned pictureColour(const QString& path);
// The sentences the list cycles through, each with its Chinese translation.
QVector<QPair<QString, QString>> sentences();
} // namespace DailySentenceRoutes
