#pragma once

#include "tools/standin/StandInServer.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QRgb>
#include <QString>
#include <json/json.h>

class QWebImageWidget;

Q_DECLARE_METATYPE(Json::Value)

// What the home page's test programs share: the stand-in's daily-sentence service and what
// the page shows of it.
namespace HomeTest {
extern const QString kListPath;
// Only a bound for a hang: a busy machine takes seconds for what is otherwise quick.
constexpr int kWaitMs = 60000;

StandInServer* server();
QString day(const QDate& date);
// "1st", "2nd", "23rd", "11th" ...
QString ordinal(int n);
// The case's requests for the list of daily sentences.
QList<StandInRequest> listRequests();
// The colour at the centre of the widget's picture; 0 without one.
QRgb centreColour(const QWebImageWidget* widget);
// The colour of the stand-in's picture at `path`.
QRgb standInColour(const QString& path);
Json::Value parsed(const char* text);
// The start of every case: an address of its own at the stand-in, the service's usual
// answers and the list client's usual time-out.
void startCase();
} // namespace HomeTest
