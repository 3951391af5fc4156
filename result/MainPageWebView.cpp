#include "result/MainPageWebView.h"

#include "foundation/AudioPlayer.h"

#include <QWebElement>
#include <QWebFrame>

MainPageWebView::MainPageWebView(QWidget* parent) : QWebView(parent) {}

MainPageWebView::~MainPageWebView() {
    AudioPlayer::getSharedPlayer()->stopPronounceByContrl(this);
}

void MainPageWebView::setPlayStyleSheet(bool bPlay) {
    m_bAudioPlaying = bPlay;
    QWebElement speaker = page()->mainFrame()->findFirstElement(QStringLiteral("#%1").arg(m_playAudioName));
    if (speaker.isNull())
        return;
    speaker.setAttribute(
        QStringLiteral("style"),
        bPlay ? QStringLiteral("background-image:url(qrc://:/picture/lexorin/pronounce_play.gif);")
              : QString());
}
