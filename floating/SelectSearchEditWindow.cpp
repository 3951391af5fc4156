/*
 * Sets up the strip's form and passes the clicks of its two buttons on as signals; the work is
 * left to whoever connects to them.
 */
#include "floating/SelectSearchEditWindow.h"

#include "ui_SelectSearchEditWindow.h"

SelectSearchEditWindow::SelectSearchEditWindow(QWidget* parent)
    : QWidget(parent), m_ui(new Ui_SelectSearchEditWindow) {
    m_ui->setupUi(this);
    connect(m_ui->copyButton, &QPushButton::clicked, this, &SelectSearchEditWindow::copyButtonClicked);
    connect(m_ui->detailButton, &QPushButton::clicked, this, &SelectSearchEditWindow::clientButtonClicked);
}

SelectSearchEditWindow::~SelectSearchEditWindow() = default;
