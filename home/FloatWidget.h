#pragma once

#include <QString>
#include <QWidget>

class Ui_FloatWidget;

// A small round button that floats over a page. Nothing makes one yet.
class FloatWidget : public QWidget {
    Q_OBJECT
public:
    explicit FloatWidget(QWidget* parent = nullptr);
    ~FloatWidget() override;

    void setButtonStyle(const QString& styleSheet, const QString& toolTip);

signals:
    void clicked();

private:
    Ui_FloatWidget* ui;
};
