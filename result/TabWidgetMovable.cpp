#include "result/TabWidgetMovable.h"

#include <QTabBar>

TabWidgetMovable::TabWidgetMovable(QWidget* parent) : QTabWidget(parent) {
    connect(tabBar(), &QTabBar::tabMoved, this, &TabWidgetMovable::onTabMoved);
}

// The tabs go after this body, and removing them changes the current tab: nobody may hear
// that from a tab widget that is going.
TabWidgetMovable::~TabWidgetMovable() {
    blockSignals(true);
}

void TabWidgetMovable::onTabMoved(int from, int to) {
    emit tabMoved(from, to);
}
