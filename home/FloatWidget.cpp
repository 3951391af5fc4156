/*
 * Wraps the button of a form in a widget that passes its clicks on as a signal and lets the owner
 * set its style.
 */
#include "home/FloatWidget.h"

#include "ui_FloatWidget.h"

FloatWidget::FloatWidget(QWidget* parent) : QWidget(parent), ui(new Ui_FloatWidget) {
    ui->setupUi(this);
    connect(ui->pushButton, &QPushButton::clicked, this, &FloatWidget::clicked);
}

FloatWidget::~FloatWidget() {
    delete ui;
}

void FloatWidget::setButtonStyle(const QString& styleSheet, const QString& toolTip) {
    ui->pushButton->setStyleSheet(styleSheet);
    ui->pushButton->setToolTip(toolTip);
}
