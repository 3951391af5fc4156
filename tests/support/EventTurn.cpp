#include "tests/support/EventTurn.h"

#include <QObject>
#include <QTest>
#include <QTimer>

bool EventTurn::finish() {
    QObject context;
    QTimer marker;
    marker.setSingleShot(true);
    bool fired = false;
    QObject::connect(&marker, &QTimer::timeout, &context, [&fired] { fired = true; });
    // Posted first, so that the timer starts behind every event already waiting.
    QMetaObject::invokeMethod(
        &context, [&marker] { marker.start(0); }, Qt::QueuedConnection);
    return QTest::qWaitFor([&fired] { return fired; }, 5000);
}
