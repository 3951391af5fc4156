#include "tests/home/HomeTest.h"

#include "foundation/JsonText.h"
#include "home/DailySentenceModel.h"
#include "home/QWebImageWidget.h"
#include "tests/support/StandInFixture.h"
#include "tools/standin/routes/DailySentenceRoutes.h"

const QString HomeTest::kListPath = QStringLiteral("/index.php");

StandInServer* HomeTest::server() {
    return StandInFixture::server();
}

QString HomeTest::day(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString HomeTest::ordinal(int n) {
    const char* suffix = (n == 1 || n == 21 || n == 31) ? "st"
                         : (n == 2 || n == 22)          ? "nd"
                         : (n == 3 || n == 23)          ? "rd"
                                                        : "th";
    return QString::number(n) + QLatin1String(suffix);
}

QList<StandInRequest> HomeTest::listRequests() {
    QList<StandInRequest> found;
    for (const StandInRequest& request : server()->requestsTo(kListPath)) {
        if (request.param(QStringLiteral("c")) == QLatin1String("dailysentence"))
            found.append(request);
    }
    return found;
}

QRgb HomeTest::centreColour(const QWebImageWidget* widget) {
    const QSharedPointer<QPixmap> pixmap = widget->pixmap();
    if (!pixmap || pixmap->isNull())
        return 0;
    const QImage image = pixmap->toImage();
    return image.pixel(image.width() / 2, image.height() / 2) & 0xffffff;
}

QRgb HomeTest::standInColour(const QString& path) {
    return DailySentenceRoutes::pictureColour(path);
}

Json::Value HomeTest::parsed(const char* text) {
    Json::Value root;
    parseJsonText(QByteArray(text), root);
    return root;
}

void HomeTest::startCase() {
    StandInFixture::newCase();
    DailySentenceRoutes::setScenario(QString());
    DailySentenceModel::getSharedModel()->setTransferTimeout(DailySentenceModel::kTransferTimeoutMs);
}
