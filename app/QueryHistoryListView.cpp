/*
 * Turns a left-button release inside the viewport into a row choice and reports the mouse leaving.
 */
#include "app/QueryHistoryListView.h"

#include <QMouseEvent>

QueryHistoryListView::QueryHistoryListView(QWidget* parent) : QListView(parent) {
    setMouseTracking(true);
}

void QueryHistoryListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        QListView::mousePressEvent(event);
    else
        event->accept();
}

void QueryHistoryListView::mouseReleaseEvent(QMouseEvent* event) {
    // A release below the last row still emits, with an invalid index, which receivers must test.
    if (event->button() == Qt::LeftButton && viewport()->rect().contains(event->pos()))
        emit selectedItem(indexAt(event->pos()));
}

void QueryHistoryListView::leaveEvent(QEvent* event) {
    emit leaveList();
    QListView::leaveEvent(event);
}
