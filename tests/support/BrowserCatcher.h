#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the desktop's browser while it lives: every URL the program hands to
// QDesktopServices::openUrl under http, https, file, javascript or ftp is kept here
// instead of opened.
class BrowserCatcher : public QObject {
    Q_OBJECT
public:
    BrowserCatcher();
    ~BrowserCatcher() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};
