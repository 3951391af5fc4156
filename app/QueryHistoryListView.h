#pragma once

#include <QListView>

// The list of a drop-down: a left-button release on a row chooses it, other buttons
// choose nothing, and the mouse leaving the list is reported.
class QueryHistoryListView : public QListView {
    Q_OBJECT
public:
    explicit QueryHistoryListView(QWidget* parent = nullptr);
    ~QueryHistoryListView() override = default;

    using QListView::setCurrentIndex;

signals:
    void selectedItem(QModelIndex index);
    void leaveList();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
