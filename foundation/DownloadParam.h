#pragma once

#include <QString>

// One download request, carried unchanged through redirects except for the URL being
// fetched and the path written to.
struct DownloadParam {
    QString downloadPath;  // where the file goes; its suffix may be replaced (fileExtension)
    QString localPath;     // a local file the requester falls back to; only carried
    QString initialUrl;    // the URL first asked for
    QString requestUrl;    // the URL this session fetches
    QString fileExtension; // when set, replaces the file name's suffix (without the dot)
    QString word;          // the word the file belongs to; only carried
};
