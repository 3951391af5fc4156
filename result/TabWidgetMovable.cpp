#include "result/TabWidgetMovable.h"

#include "foundation/ChildSignals.h"

#include <QTabBar>

TabWidgetMovable::TabWidgetMovable(QWidget* parent) : QTabWidget(parent) {
    connect(tabBar(), &QTabBar::tabMoved, this, &TabWidgetMovable::onTabMoved);
}

TabWidgetMovable::~TabWidgetMovable() {
    ChildSignals::cut(this);
}

void TabWidgetMovable::onTabMoved(int from, int to) {
    emit tabMoved(from, to);
}
