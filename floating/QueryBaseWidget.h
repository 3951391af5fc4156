#pragma once

#include "dictionary/Dictionary.h"
#include "floating/QueryResultWindow.h"
#include "floating/ShadowWidget.h"

#include <QPoint>
#include <QRect>

class ResultToolbarWindow;

// The kinds of floating window; only the window for selected text exists.
enum WindowType : int {
    WindowTypeNone = 0,
    WindowTypeSelectText = 1,
};

// A frameless floating window with a title bar and a result view: dragging by the title
// strip, placement beside the cursor of the lookup, showing once its page has loaded.
class QueryBaseWidget : public ShadowWidget {
    Q_OBJECT
public:
    // The strip of the title bar that drags the window, in window coordinates.
    QRect dragStrip() const { return QRect(bandWidth(), bandWidth(), 265, 30); }

    QueryBaseWidget(QWidget* parent, WindowType type);

    void setWordAndMeaning(const QString& word, const QVector<QSharedPointer<Dictionary>>& dicts,
                           SearchWordType type, GrabSelectMiniPageType page);
    QueryResultWindow* getQueryResultWindow() const { return m_resultWindow; }
    ResultToolbarWindow* toolbar() const { return m_toolbar; }

    virtual void showWindow();
    virtual void closeWindow();
    virtual void queryWord(const QString& text) = 0;
    // The window's top-left for a window of w × h beside the stored cursor position, on
    // the screen under the mouse now and wholly inside it.
    virtual void calcWindowPosition(int w, int h, long& x, long& y);
    virtual bool isCurPosInValidRegion(const QPoint& p) const = 0;
    virtual void updateWindowGeometry(bool move) = 0;

public slots:
    void onClientButtonClicked();
    void onCopyButtonClicked();
    void onCloseButtonClicked();
    void resultWebLoadFinished(SearchWordType type);
    void onOpenUrlClicked(const QString& url);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

    QueryResultWindow* m_resultWindow;
    ResultToolbarWindow* m_toolbar;
    long m_cursorX = 0;
    long m_cursorY = 0;
    int m_windowKind = WindowTypeNone;

private:
    bool m_dragging = false;
    QPoint m_dragOffset;
    int m_windowType;
};
