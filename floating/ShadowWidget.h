#pragma once

#include <QWidget>

class QPainter;

// A top-level widget that paints its content white inside a band on every side. Where the
// desktop composes windows the band is 11 pixels, see-through, and holds a soft shadow;
// elsewhere see-through pixels would show black, so the band is the one-pixel frame of a
// desktop pop-up. Its layout's margins follow the band.
class ShadowWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShadowWidth = 11;
    static constexpr int kFrameWidth = 1;

    explicit ShadowWidget(QWidget* parent = nullptr);

    void setVisible(bool visible) override;
    bool isTranslucent() const { return m_translucent; }
    int bandWidth() const { return m_translucent ? kShadowWidth : kFrameWidth; }

protected:
    // While hidden: asks the desktop again, since a compositor may have started or stopped,
    // and fits the layout's margins to the band.
    void matchDesktop();
    void paintEvent(QPaintEvent* event) override;

private:
    void drawShadow(QPainter& painter);

    bool m_translucent;
};
