#include "result/TabWidgetMovable.h"

#include <QTabBar>

TabWidgetMovable::TabWidgetMovable(QWidget* parent) : QTabWidget(parent) {
    connect(tabBar(), &QTabBar::tabMoved, this, &TabWidgetMovable::onTabMoved);
}

void TabWidgetMovable::onTabMoved(int from, int to) {
    emit tabMoved(from, to);
}
