#pragma once

#include <QWidget>

class QPainter;

// A translucent top-level widget that draws its own soft shadow in an 11-pixel band on
// every side and paints its content white inside it.
class ShadowWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShadowWidth = 11;

    explicit ShadowWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawShadow(QPainter& painter);
};
