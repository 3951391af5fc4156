#pragma once

#include <QObject>

class QKeyEvent;

// Result views are made in many places the main window never sees; a letter or digit
// typed into one is offered here, and the window that connects takes it or leaves it
// with the view.
class SearchKeyRelay : public QObject {
    Q_OBJECT
public:
    // Lives as long as the program: views may offer keys until the last one is gone.
    static SearchKeyRelay* getShared();

    // True when a connected receiver took the key.
    bool offer(QKeyEvent* event);

signals:
    void searchKeyOffered(QKeyEvent* event, bool* taken);

private:
    SearchKeyRelay() = default;
};
