#pragma once

#include <QStackedWidget>

// The main window's page stack: a plain stack with push and pop on top.
class QNavigationWidget : public QStackedWidget {
    Q_OBJECT
public:
    explicit QNavigationWidget(QWidget* parent = nullptr);
    ~QNavigationWidget() override = default;

    void pushWidget(QWidget* widget);
    // Removes the current widget and deletes it.
    void popWidget();
    void popToRootWidget();
};
