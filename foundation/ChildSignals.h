#pragma once

class QObject;

// A widget's children outlive its destructor: QWidget deletes them afterwards, and some
// speak while they go (a web page ends its load, a tab widget changes its current tab).
// An owner that connects its children's signals to its own slots calls cut() first thing
// in its destructor, so that no slot of it runs on a half-destroyed object.
class ChildSignals {
public:
    static void cut(QObject* owner);
};
