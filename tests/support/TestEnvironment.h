#pragma once

#include <QApplication>
#include <QString>
#include <QtTest>

// Every test program runs in folders of its own: fresh XDG data, configuration and
// cache folders under one temporary root, offscreen Qt unless an X server is wanted,
// and SDL without a sound device.
class TestEnvironment {
public:
    static void prepare();
    static QString root();
    static QString dataHome();
    static QString configHome();
    static QString cacheHome();
    // A fresh folder under the temporary root.
    static QString makeFolder(const QString& name);
    // How long a wait for an event may last: only a bound for a hang, since a page or an
    // answer takes seconds on a busy machine (Qt's own QTRY_ bound is 5 s).
    static constexpr int kPatientMs = 60000;
};

#define LEXORIN_TEST_MAIN(TestObject)                                                                        \
    int main(int argc, char* argv[]) {                                                                       \
        TestEnvironment::prepare();                                                                          \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
