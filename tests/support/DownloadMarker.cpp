/*
 * Downloads a URL through the shared downloader and waits, at most 15 seconds, until that very
 * session reports success or failure.
 */
#include "tests/support/DownloadMarker.h"

#include "foundation/Downloader.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QTest>

const QString DownloadMarker::kPath = QStringLiteral("/voice/marker.mp3");

bool DownloadMarker::fetch(const QString& url) {
    static int markers = 0;
    DownloadParam param;
    param.initialUrl = url;
    param.requestUrl = url;
    // The counter gives each call a file name of its own: 1.mp3, then 2.mp3.
    param.downloadPath =
        TestEnvironment::makeFolder(QStringLiteral("markers")) + QStringLiteral("/%1.mp3").arg(++markers);
    Downloader* downloader = Downloader::getSharedDownloader();
    // Both connections end with this object, so after a timeout no late signal reaches the dead
    // locals.
    QObject context;
    int id = -1;
    bool ended = false;
    // Sessions of other downloads end here too and must not count.
    auto end = [&](DownloadSession* session) { ended = ended || session->isSameSession(id, url); };
    QObject::connect(downloader, &Downloader::downloadSuccess, &context, end);
    QObject::connect(downloader, &Downloader::downloadFailed, &context, end);
    // Every end is emitted after download() has returned, so the id is known by then.
    id = downloader->download(param);
    return QTest::qWaitFor([&ended] { return ended; }, 15000);
}

bool DownloadMarker::fetch() {
    return fetch(StandInFixture::server()->url(kPath));
}
