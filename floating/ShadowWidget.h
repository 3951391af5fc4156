#pragma once

#include <QWidget>

class QPainter;

// A top-level widget that draws its own soft shadow in an 11-pixel band on every side and
// paints its content white inside it. The band is see-through where the desktop composes
// windows; elsewhere it has a white ground under the shadow, never the black of pixels
// nobody composes.
class ShadowWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShadowWidth = 11;

    explicit ShadowWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawShadow(QPainter& painter);

    bool m_translucent;
};
