/*
 * Registers the open slot for a fixed list of URL schemes and unregisters the same list on
 * destruction, before the handler object is gone.
 */
#include "tests/support/BrowserCatcher.h"

#include <QDesktopServices>

namespace {
const char* const kSchemes[] = {"http", "https", "file", "javascript", "ftp"};
}

BrowserCatcher::BrowserCatcher() {
    for (const char* scheme : kSchemes)
        QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
}

BrowserCatcher::~BrowserCatcher() {
    for (const char* scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}
