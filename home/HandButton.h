#pragma once

#include <QPushButton>

// A push button that shows the pointing hand while the mouse is over it. Nothing makes
// one yet.
class HandButton : public QPushButton {
    Q_OBJECT
public:
    explicit HandButton(QWidget* parent = nullptr);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
