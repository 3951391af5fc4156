#pragma once

#include <QWidget>
#include <memory>

class Ui_ResultToolbarWindow;

// The title bar of the floating window: logo, title and close button.
class ResultToolbarWindow : public QWidget {
    Q_OBJECT
public:
    explicit ResultToolbarWindow(QWidget* parent = nullptr);
    ~ResultToolbarWindow() override;

    // The title label's text; the widget's own window title stays as it is.
    void setWindowTitle(const QString& text);

signals:
    void clientButtonClicked();
    void copyButtonClicked();
    void closeButtonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Ui_ResultToolbarWindow> m_ui;
};
