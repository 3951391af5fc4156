#pragma once

#include <QWidget>

// The white panel of the home page, with a soft shadow along its bottom edge.
class HomepageBottomShadowWidget : public QWidget {
    Q_OBJECT
public:
    explicit HomepageBottomShadowWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
