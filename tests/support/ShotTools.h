#pragma once

// For the picture tools (not tests): lets the pages settle before a picture is taken.
class ShotTools {
public:
    // Runs the event loop for about `ms` milliseconds.
    static void settle(int ms);
};
