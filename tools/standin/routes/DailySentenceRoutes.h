#pragma once

#include <QString>

// How the daily-sentence list answers, for tests; "" is the normal answer. The names are
// listed in DailySentenceRoutes.cpp. Holds until changed, for every server of the process.
namespace DailySentenceRoutes {
void setScenario(const QString& scenario);
QString scenario();
// The colour the stand-in paints the picture of that path with (0xRRGGBB).
unsigned pictureColour(const QString& path);
} // namespace DailySentenceRoutes
