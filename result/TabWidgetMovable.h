#pragma once

#include <QTabWidget>

// The result page's tab widget: reports every tab the user drags to a new place.
class TabWidgetMovable : public QTabWidget {
    Q_OBJECT
public:
    explicit TabWidgetMovable(QWidget* parent = nullptr);
    ~TabWidgetMovable() override;

signals:
    void tabMoved(int from, int to);

private slots:
    void onTabMoved(int from, int to);
};
