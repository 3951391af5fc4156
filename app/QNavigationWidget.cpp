/*
 * Shows each pushed widget at once; a pop takes out the current widget, which need not be the last
 * one added.
 */
#include "app/QNavigationWidget.h"

QNavigationWidget::QNavigationWidget(QWidget* parent) : QStackedWidget(parent) {}

void QNavigationWidget::pushWidget(QWidget* widget) {
    setCurrentIndex(addWidget(widget));
}

void QNavigationWidget::popWidget() {
    QWidget* top = currentWidget();
    if (!top)
        return;
    removeWidget(top);
    delete top;
}

void QNavigationWidget::popToRootWidget() {
    while (count() >= 2)
        popWidget();
}
