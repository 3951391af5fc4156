/*
 * Links pass a scheme and host check before they reach the desktop; open() runs isWebUrl() itself,
 * so its callers need no check of their own.
 */
#include "foundation/WebLink.h"

#include "foundation/LogCategories.h"

#include <QDesktopServices>

bool WebLink::isWebUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool WebLink::open(const QUrl& url) {
    if (!isWebUrl(url)) {
        // Cut to 200 characters, since a refused URL can be of any length.
        qCDebug(lcNet) << "not opened, no web link:" << url.toString().left(200);
        return false;
    }
    return QDesktopServices::openUrl(url);
}
