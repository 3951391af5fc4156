/*
 * Runs a frameless floating window that shows a query result beside the cursor. A query enters
 * through setWordAndMeaning and goes on to the result window; when that window signals that
 * loading has finished, the geometry is updated and this window is shown. Clicks in the toolbar
 * and the result window come back as signals to the slots here. With no title bar to grab, the
 * window is moved by the mouse handlers, which share the drag flag and offset.
 */
#include "floating/QueryBaseWidget.h"

#include "floating/ResultToolbarWindow.h"
#include "foundation/LogCategories.h"
#include "foundation/WebLink.h"

#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QUrl>

QueryBaseWidget::QueryBaseWidget(QWidget* parent, WindowType type)
    : ShadowWidget(parent), m_resultWindow(nullptr), m_toolbar(new ResultToolbarWindow(this)),
      m_windowType(type) {
    m_resultWindow = new QueryResultWindow(this);
    connect(m_toolbar, &ResultToolbarWindow::clientButtonClicked, this,
            &QueryBaseWidget::onClientButtonClicked);
    connect(m_toolbar, &ResultToolbarWindow::copyButtonClicked, this, &QueryBaseWidget::onCopyButtonClicked);
    connect(m_toolbar, &ResultToolbarWindow::closeButtonClicked, this,
            &QueryBaseWidget::onCloseButtonClicked);
    connect(m_resultWindow, &QueryResultWindow::sendClientButtonClicked, this,
            &QueryBaseWidget::onClientButtonClicked);
    connect(m_resultWindow, &QueryResultWindow::sendResultLoadFinished, this,
            &QueryBaseWidget::resultWebLoadFinished);
    connect(m_resultWindow, &QueryResultWindow::sendOpenUrl, this, &QueryBaseWidget::onOpenUrlClicked);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
}

void QueryBaseWidget::setWordAndMeaning(const QString& word, const QVector<QSharedPointer<Dictionary>>& dicts,
                                        SearchWordType type, GrabSelectMiniPageType page) {
    m_resultWindow->setWordAndMeaning(word, dicts, type, page);
}

void QueryBaseWidget::showWindow() {
    qCDebug(lcPage) << "show query window";
    // A window already on screen is left alone, so repeated load signals do not show it again.
    if (isVisible())
        return;
    qCDebug(lcPage) << "real show";
    show();
}

void QueryBaseWidget::closeWindow() {
    QWidget::close();
}

// Beside the cursor: 5 pixels right and 8 below, or left and above where the screen ends.
void QueryBaseWidget::calcWindowPosition(int w, int h, long& x, long& y) {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, the area shrinks to the window's own size, which still gives the
    // tests below a valid rectangle.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, w, h);
    // For a 300 by 200 window on a 1920 by 1080 screen at the origin, a cursor at (100, 100) gives
    // (105, 108); at x = 1800 the right edge would pass 1919, so x becomes 1495.
    x = m_cursorX + w <= area.right() ? m_cursorX + 5 : m_cursorX - w - 5;
    y = m_cursorY + h <= area.bottom() ? m_cursorY + 8 : m_cursorY - h - 8;
    // The shift comes after the side is chosen, turning (105, 108) into (95, 118).
    if (m_windowKind == WindowTypeSelectText) {
        x -= 10;
        y += 10;
    }
}

void QueryBaseWidget::onClientButtonClicked() {
    closeWindow();
    m_resultWindow->showClientWindow();
}

void QueryBaseWidget::onCopyButtonClicked() {
    m_resultWindow->copyContent();
}

void QueryBaseWidget::onCloseButtonClicked() {
    closeWindow();
}

void QueryBaseWidget::resultWebLoadFinished(SearchWordType type) {
    // Types outside 1 to 3 neither resize nor show the window.
    if (type < 1 || type > 3)
        return;
    // Geometry comes first, so the window does not appear with the previous result's geometry.
    updateWindowGeometry(true);
    showWindow();
}

void QueryBaseWidget::onOpenUrlClicked(const QString& url) {
    WebLink::open(QUrl(url));
}

void QueryBaseWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && dragStrip().contains(mapFromGlobal(event->globalPos()))) {
        m_dragging = true;
        // The offset keeps the grabbed point under the cursor: a window at (200, 150) pressed at
        // (260, 165) stores (60, 15), and a move to (300, 200) puts it at (240, 185).
        m_dragOffset = event->globalPos() - pos();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void QueryBaseWidget::mouseMoveEvent(QMouseEvent* event) {
    // The button state is tested as well as the flag, so a missed release does not leave the
    // window following the cursor.
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPos() - m_dragOffset);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void QueryBaseWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing any button ends the drag, wherever the cursor is.
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void QueryBaseWidget::enterEvent(QEvent* event) {
    if (event->type() == QEvent::Enter) {
        // Pointing at the window is enough to activate it and request keyboard focus, without a
        // click.
        activateWindow();
        setFocus();
    }
    QWidget::enterEvent(event);
}

void QueryBaseWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
}
