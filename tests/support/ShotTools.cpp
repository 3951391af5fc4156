/*
 * Waits for pages by running the event loop, so that loading and painting go on meanwhile.
 */
#include "tests/support/ShotTools.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QWebView>

void ShotTools::settle(int ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void ShotTools::loadAndSettle(QWebView* view, const std::function<void()>& start) {
    QSignalSpy loaded(view, &QWebView::loadFinished);
    start();
    QElapsedTimer waited;
    waited.start();
    while (loaded.isEmpty() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // A load that took 400 ms leaves 1100 ms to settle; one longer than 1500 ms leaves 0.
    settle(int(qMax<qint64>(0, 1500 - waited.elapsed())));
}
