/*
 * Paints the title bar and passes the close button's click on as closeButtonClicked.
 */
#include "floating/ResultToolbarWindow.h"

#include "foundation/GlobalVariables.h"
#include "foundation/Resource.h"
#include "ui_ResultToolbarWindow.h"

#include <QPainter>

ResultToolbarWindow::ResultToolbarWindow(QWidget* parent)
    : QWidget(parent), m_ui(new Ui_ResultToolbarWindow) {
    m_ui->setupUi(this);
    m_ui->closeWindowButton->setToolTip(
        Resource::getSharedResource()->getString(QStringLiteral("trayiconadmenu_close")));
    connect(m_ui->closeWindowButton, &QPushButton::clicked, this, &ResultToolbarWindow::closeButtonClicked);
    // The width equals SelectResultWindow's content width, and the height is the title's share of
    // its kTitleHeight.
    setFixedSize(330, 30);
}

// Defined here because unique_ptr needs the complete form type to delete it.
ResultToolbarWindow::~ResultToolbarWindow() = default;

void ResultToolbarWindow::setWindowTitle(const QString& text) {
    m_ui->titleLabel->setText(text);
}

void ResultToolbarWindow::paintEvent(QPaintEvent*) {
    // Without a main window the bar stays unpainted.
    if (!GlobalVariables::getSharedGlobals()->m_pMainWindow)
        return;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(23, 123, 208));
    painter.drawRect(0, 0, width(), height());
}
