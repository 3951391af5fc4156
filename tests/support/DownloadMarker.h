#pragma once

#include <QString>

// A download through the program's one downloader, for a test that shows that no request
// was sent: the downloader sends what it is given in order, so a request it was given
// before the marker has reached the stand-in once the marker's download has ended.
class DownloadMarker {
public:
    // Downloads `url` into a file of its own; true once its download has ended, well or not.
    static bool fetch(const QString& url);
    // The stand-in's short sound at /voice/marker.mp3.
    static bool fetch();
    static const QString kPath;
};
