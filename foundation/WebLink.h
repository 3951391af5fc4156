#pragma once

#include <QUrl>

// Links that leave the program for the desktop's browser. Only web pages go: a URL from a
// service answer or a page may name any scheme, and file: or javascript: must not open.
class WebLink {
public:
    // An http or https URL with a host.
    static bool isWebUrl(const QUrl& url);
    // Opens a web URL in the browser; anything else is refused. True when handed on.
    static bool open(const QUrl& url);
};
