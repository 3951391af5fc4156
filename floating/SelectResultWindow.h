#pragma once

#include "floating/QueryBaseWidget.h"

class QTimer;

// The floating window for text selected in other applications. It looks the text up with
// the floating-window flag, shows beside the cursor once the answer's page has loaded,
// and closes on its own 2000 ms after the lookup unless the mouse is inside it. Its owner
// releases it on windowClosed(); the next selection makes a new one.
class SelectResultWindow : public QueryBaseWidget {
    Q_OBJECT
public:
    static constexpr int kCloseIntervalMs = 2000;
    // The content's width, and what the window adds to the result view's height: the
    // 30-pixel title bar and 5 pixels of space. The band adds to both (352 × view + 57
    // with the shadow).
    static constexpr int kContentWidth = 330;
    static constexpr int kTitleHeight = 35;

    explicit SelectResultWindow(QWidget* parent = nullptr);
    ~SelectResultWindow() override;

    void closeWindow() override;
    void queryWord(const QString& text) override;
    void calcWindowPosition(int w, int h, long& x, long& y) override;
    bool isCurPosInValidRegion(const QPoint& p) const override;
    void updateWindowGeometry(bool move) override;

    QString getQueryWord() const { return m_resultWindow->getQueryWord(); }
    QTimer* closeTimer() const { return m_closeTimer; }

signals:
    void windowClosed();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private slots:
    void on_timer();

private:
    friend class TestSeams;
    // A running timer starts again with the delay.
    void setCloseDelayMs(int ms);

    QTimer* m_closeTimer;
};
