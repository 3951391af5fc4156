#pragma once

#include <QFont>
#include <QLabel>

// A label that acts as a link: it reports a click and the mouse entering and leaving,
// and can underline itself while the mouse is over it.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    // The label gets its parent from the layout or form that takes it.
    explicit ClickLabel(QObject* parent = nullptr);
    ~ClickLabel() override = default;

    void setLinkHover(bool on) { m_linkHover = on; }
    bool linkHover() const { return m_linkHover; }

signals:
    void labelClicked();
    void enterLabel();
    void leaveLabel();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_pressed = false;
    bool m_linkHover = false;
    QFont m_savedFont;
};
