#include "tests/support/ShotTools.h"

#include <QCoreApplication>
#include <QElapsedTimer>

void ShotTools::settle(int ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
