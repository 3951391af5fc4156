#pragma once

#include <QWidget>

class QKeyEvent;

// The home side of the dictionary page. Letters and digits typed on it go to the search
// box through the main window. (For now it shows the built-in daily sentence as text.)
class HomePage : public QWidget {
    Q_OBJECT
public:
    explicit HomePage(QWidget* parent = nullptr);
    ~HomePage() override;

    void initialize() {}

signals:
    void homePageKeyPress(QKeyEvent* e);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
