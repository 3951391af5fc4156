#pragma once

#include <QWidget>

class QPainter;

// A top-level widget that paints its content white inside an 11-pixel band on every side.
// Where the desktop composes windows the band is see-through and holds a soft shadow;
// elsewhere it would show black, so it is white like the content and the window is framed
// by a one-pixel line, as desktop pop-ups are.
class ShadowWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShadowWidth = 11;

    explicit ShadowWidget(QWidget* parent = nullptr);

    void setVisible(bool visible) override;
    bool isTranslucent() const { return m_translucent; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawShadow(QPainter& painter);

    bool m_translucent;
};
