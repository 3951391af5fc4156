#pragma once

// For a test that shows something does not happen: what the events posted and the timers
// due before a turn would have done, they have done once the turn is over.
class EventTurn {
public:
    // Runs the event loop until the events posted before the call have been handled and a
    // zero-interval timer started after them has fired. False only when the loop hangs.
    static bool finish();
};
