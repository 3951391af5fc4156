#pragma once

#include <QScrollArea>

class QWebView;

// A scroll area that takes the wheel events of the web views registered with it, so the
// area scrolls instead of the page inside.
class WheelEventScrollArea : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kMaxViews = 7;

    explicit WheelEventScrollArea(QWidget* parent = nullptr);

    // An eighth and later view is ignored.
    void addWebViewObject(QWebView* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWebView* m_views[kMaxViews + 1] = {};
    int m_count = 0;
};
