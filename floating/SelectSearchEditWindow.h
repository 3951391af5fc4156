#pragma once

#include <QWidget>
#include <memory>

class Ui_SelectSearchEditWindow;

// A strip with a copy button and a details link, for a floating page head that wants them.
class SelectSearchEditWindow : public QWidget {
    Q_OBJECT
public:
    explicit SelectSearchEditWindow(QWidget* parent = nullptr);
    ~SelectSearchEditWindow() override;

signals:
    void copyButtonClicked();
    void clientButtonClicked();

private:
    std::unique_ptr<Ui_SelectSearchEditWindow> m_ui;
};
