#pragma once

#include <QString>

class QWebView;

// A web view kept loading by a picture that the stand-in holds.
class HeldPage {
public:
    // Loads into `view` a page whose picture the stand-in holds at `path`, so that the view
    // is still loading until the hold ends (StandInFixture::endHold); true once the picture
    // has been asked for.
    static bool load(QWebView* view, const QString& path);
};
