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
    static constexpr int kWidth = 352;
    static constexpr int kFrameHeight = 57;

    explicit SelectResultWindow(QWidget* parent = nullptr);
    ~SelectResultWindow() override;

    void closeWindow() override;
    void queryWord(const QString& text) override;
    void calcWindowPosition(int w, int h, long& x, long& y) override;
    bool isCurPosInValidRegion(const QPoint& p) const override;
    void updateWindowGeometry(bool move) override;

    QString getQueryWord() const { return m_resultWindow->getQueryWord(); }
    QTimer* closeTimer() const { return m_closeTimer; }
    // For tests that are not about closing: a running timer starts again with the delay.
    void setCloseDelayMs(int ms);

signals:
    void windowClosed();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private slots:
    void on_timer();

private:
    QTimer* m_closeTimer;
};
