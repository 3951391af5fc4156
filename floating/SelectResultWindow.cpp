/*
 * Runs the life of one selection window: a lookup stores the cursor position and starts the close
 * timer, the loaded result sets the size and place, and the timer closes the window. Moving the
 * mouse in stops the timer, and moving it out starts the full delay again.
 */
#include "floating/SelectResultWindow.h"

#include "floating/ResultToolbarWindow.h"
#include "foundation/LogCategories.h"
#include "foundation/Resource.h"

#include <QCursor>
#include <QDebug>
#include <QTimer>
#include <QVBoxLayout>

SelectResultWindow::SelectResultWindow(QWidget* parent)
    : QueryBaseWidget(parent, WindowTypeSelectText), m_closeTimer(new QTimer(this)) {
    m_windowKind = WindowTypeSelectText;
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(bandWidth(), bandWidth(), bandWidth(), bandWidth());
    layout->addWidget(m_toolbar);
    layout->addStretch();
    layout->addWidget(m_resultWindow);
    layout->addStretch();
    m_toolbar->setWindowTitle(Resource::getSharedResource()->getString(QStringLiteral("SelectText")));
    m_closeTimer->setInterval(kCloseIntervalMs);
    connect(m_closeTimer, &QTimer::timeout, this, &SelectResultWindow::on_timer);
}

SelectResultWindow::~SelectResultWindow() {
    qCDebug(lcPage) << "~SelectResultWindow";
}

void SelectResultWindow::queryWord(const QString& text) {
    // Stored before the lookup, since a repeated word reports its result from inside the call.
    const QPoint cursor = QCursor::pos();
    m_cursorX = cursor.x();
    m_cursorY = cursor.y();
    m_resultWindow->queryWord(text, DesktopFlagFloatingWindow);
    m_closeTimer->stop();
    m_closeTimer->start();
}

void SelectResultWindow::closeWindow() {
    emit windowClosed();
    if (m_closeTimer->isActive())
        m_closeTimer->stop();
    QueryBaseWidget::closeWindow();
}

void SelectResultWindow::setCloseDelayMs(int ms) {
    m_closeTimer->setInterval(ms);
}

void SelectResultWindow::calcWindowPosition(int w, int h, long& x, long& y) {
    QueryBaseWidget::calcWindowPosition(w, h, x, y);
}

bool SelectResultWindow::isCurPosInValidRegion(const QPoint& p) const {
    return QRect(mapToGlobal(QPoint(0, 0)), size()).contains(p);
}

void SelectResultWindow::updateWindowGeometry(bool move) {
    // This may change the band's width, so it has to come before the sizes are computed. With a
    // band of 11 and a view of 300, the window is 330 + 22 = 352 wide and 300 + 35 + 22 = 357
    // high.
    matchDesktop();
    const int width = kContentWidth + 2 * bandWidth();
    const int height = m_resultWindow->height() + kTitleHeight + 2 * bandWidth();
    setFixedSize(width, height);
    if (!move)
        return;
    long x = 0;
    long y = 0;
    calcWindowPosition(width, height, x, y);
    QWidget::move(int(x), int(y));
}

void SelectResultWindow::enterEvent(QEvent* event) {
    if (m_closeTimer->isActive())
        m_closeTimer->stop();
    QueryBaseWidget::enterEvent(event);
}

void SelectResultWindow::leaveEvent(QEvent* event) {
    m_closeTimer->stop();
    m_closeTimer->start();
    QueryBaseWidget::leaveEvent(event);
}

void SelectResultWindow::on_timer() {
    // The timer repeats, so a window whose page is still loading is left alone and checked again
    // one interval later.
    if (!isVisible())
        return;
    closeWindow();
    m_closeTimer->stop();
}
