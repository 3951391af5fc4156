/*
 * Redirects a test program's folders, display and sound through environment variables and hands
 * out folders under one temporary root. prepare has to run before the application object is made,
 * because Qt chooses its platform at that point. The root is created on first use and shared by
 * all the functions here.
 */
#include "tests/support/TestEnvironment.h"

#include "foundation/LogCategories.h"
#include "foundation/Resource.h"

#include <QDir>
#include <QTemporaryDir>

namespace {
QTemporaryDir* temporaryRoot() {
    static QTemporaryDir* dir = [] {
        auto* made = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/lexorin-test-XXXXXX"));
        made->setAutoRemove(true);
        return made;
    }();
    return dir;
}

// Removes the temporary root when the program ends normally.
struct RootCleanup {
    ~RootCleanup() { delete temporaryRoot(); }
};

QString sub(const QString& name) {
    const QString path = temporaryRoot()->path() + QLatin1Char('/') + name;
    // Creates missing parents too and accepts an existing folder, so the same name gives the same
    // folder with its content.
    QDir().mkpath(path);
    return path;
}
} // namespace

void TestEnvironment::prepare() {
    // Destroyed at normal program end, which removes the root; without a call to prepare nothing
    // would delete it.
    static RootCleanup cleanup;
    qputenv("XDG_DATA_HOME", QFile::encodeName(sub(QStringLiteral("xdg-data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(sub(QStringLiteral("xdg-config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(sub(QStringLiteral("xdg-cache"))));
    // A real display is used only when both variables are set and not empty.
    if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("LEXORIN_TEST_X11"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    qunsetenv(Resource::kUrlTableVariable);
    QLoggingCategory::setFilterRules(LogCategories::quietRules());
}

QString TestEnvironment::root() {
    return temporaryRoot()->path();
}
QString TestEnvironment::dataHome() {
    return sub(QStringLiteral("xdg-data"));
}
QString TestEnvironment::configHome() {
    return sub(QStringLiteral("xdg-config"));
}
QString TestEnvironment::cacheHome() {
    return sub(QStringLiteral("xdg-cache"));
}
QString TestEnvironment::makeFolder(const QString& name) {
    return sub(name);
}
