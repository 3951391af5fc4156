#pragma once

#include <functional>

class QWebView;

// For the picture tools (not tests): lets the pages settle before a picture is taken.
class ShotTools {
public:
    // Runs the event loop for about `ms` milliseconds.
    static void settle(int ms);
    // Runs start, waits (at most 5 s) for the view's load to finish, then lets pictures arrive
    // until 1.5 s have passed in all.
    static void loadAndSettle(QWebView* view, const std::function<void()>& start);
};
