/*
 * Turns mouse events into signals: a left press arms the label and the next release emits
 * labelClicked, while entering and leaving also switch the underline when link hover is on.
 */
#include "foundation/ClickLabel.h"

#include <QMouseEvent>

ClickLabel::ClickLabel(QObject*) : QLabel(nullptr) {}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // Lets the parent widget handle other buttons.
        event->ignore();
        return;
    }
    m_pressed = true;
    event->accept();
}

// A release anywhere completes the click, as long as the press started on the label.
void ClickLabel::mouseReleaseEvent(QMouseEvent*) {
    if (!m_pressed)
        return;
    m_pressed = false;
    emit labelClicked();
}

void ClickLabel::enterEvent(QEvent*) {
    if (m_linkHover) {
        // Saved at each entry, so a font set between hovers survives.
        m_savedFont = font();
        QFont underlined = m_savedFont;
        underlined.setUnderline(true);
        setFont(underlined);
    }
    emit enterLabel();
}

void ClickLabel::leaveEvent(QEvent*) {
    if (m_linkHover)
        setFont(m_savedFont);
    emit leaveLabel();
}
