/*
 * Carries calls both ways between a result page's scripts and the C++ side. Page calls arrive as
 * slots and leave at once as signals, except speaker hovers, which wait in m_audioDelay so that a
 * leave or a click can cancel them. Calls into the page go through evaluate, which needs the frame
 * kept by buildBridge.
 */
#include "result/JavascriptBridgeBaseInfo.h"

#include "result/MainPageWebView.h"

#include <QWebFrame>
#include <QWebView>

JavascriptBridgeBaseInfo::JavascriptBridgeBaseInfo() {
    // No interval: the hover reaches its owner on the next pass of the event loop, unless
    // the same script run leaves the speaker or clicks it first.
    m_audioDelay.setSingleShot(true);
    connect(&m_audioDelay, &QTimer::timeout, this, &JavascriptBridgeBaseInfo::on_audioDelay_timeout);
}

JavascriptBridgeBaseInfo::~JavascriptBridgeBaseInfo() = default;

void JavascriptBridgeBaseInfo::buildBridge(const QString& name, QWebFrame* frame, QWebView* view) {
    if (!frame)
        return;
    m_frame = frame;
    m_view = view;
    // The frame drops its script objects when its window is cleared for a new document, so the
    // owner has to call this again then.
    frame->addToJavaScriptWindowObject(name, this);
}

void JavascriptBridgeBaseInfo::buildBridge(const QString& name, MainPageWebView* view) {
    if (view)
        buildBridge(name, view->page()->mainFrame(), view);
}

// The frame is held by QPointer: before buildBridge, or once the frame is destroyed, the script is
// skipped and an invalid QVariant comes back.
QVariant JavascriptBridgeBaseInfo::evaluate(const QString& script) {
    return m_frame ? m_frame->evaluateJavaScript(script) : QVariant();
}

void JavascriptBridgeBaseInfo::copyTranslateContent() {
    evaluate(QStringLiteral("copyContent()"));
}

int JavascriptBridgeBaseInfo::getWebHeight() {
    bool ok = false;
    const int height = evaluate(QStringLiteral("getWebHeight()")).toInt(&ok);
    // An invalid variant, as when there is no frame, fails the conversion and gives 0.
    return ok ? height : 0;
}

void JavascriptBridgeBaseInfo::refreshPage() {
    evaluate(QStringLiteral("refreshpage()"));
}

bool JavascriptBridgeBaseInfo::isPhoneticSymbol(const QString& text) {
    return text == QLatin1String("1") || text == QLatin1String("2") || text == QLatin1String("3") ||
           text == QLatin1String("4");
}

void JavascriptBridgeBaseInfo::searchWordInRerir(const QString& word) {
    emit searchWordInRerir_clicked(word);
}

void JavascriptBridgeBaseInfo::add_to_wordbook(int posX, int posY) {
    emit wordBookButton_clicked(posX, posY);
}

void JavascriptBridgeBaseInfo::add_to_defaultwordbook(int posX, int posY) {
    emit defaultWordBookButton_clicked(posX, posY);
}

void JavascriptBridgeBaseInfo::show_feedbackdlg() {
    emit showFeedback_clicked();
}

void JavascriptBridgeBaseInfo::play_audio(const QString& num, const QString& strCtrlName) {
    m_controlName = strCtrlName;
    // Stopped before the click is announced, or a waiting hover would still send its own signal
    // afterwards.
    m_audioDelay.stop();
    emit pronounceButton_clicked(num, strCtrlName);
}

void JavascriptBridgeBaseInfo::audioButtonHoverIn(const QString& str_audio, const QString& strCtrlName) {
    m_hoveredAudio = str_audio;
    m_controlName = strCtrlName;
    // Starting a running timer restarts it, so of several hovers in one script run only the last
    // is reported.
    m_audioDelay.start();
}

void JavascriptBridgeBaseInfo::audioButtonHoverOut(const QString&, const QString&) {
    m_hoveredAudio.clear();
    m_controlName.clear();
    m_audioDelay.stop();
}

void JavascriptBridgeBaseInfo::display_audio(const QString& c, const QString& strCtrlName) {
    m_audioDelay.stop();
    m_controlName = strCtrlName;
    emit sentenceButton_clicked(c, strCtrlName);
}

void JavascriptBridgeBaseInfo::close() {
    emit close_clicked();
}

void JavascriptBridgeBaseInfo::copy(const QString& content) {
    emit copy_clicked(content);
}

void JavascriptBridgeBaseInfo::click_ad(const QString& index) {
    emit ad_clicked(index);
}

void JavascriptBridgeBaseInfo::queryWord(const QString& word) {
    emit wordClicked(word);
}

void JavascriptBridgeBaseInfo::click_more_info() {
    emit moreInfo_clicked();
}

void JavascriptBridgeBaseInfo::click_open_url(const QString& url) {
    emit openUrlClicked(url);
}

void JavascriptBridgeBaseInfo::click_backToHome() {
    emit backToHome();
}

QString JavascriptBridgeBaseInfo::getWordAndMeaningJson() {
    // The value comes from the connected slot; with none connected the string is empty.
    return emit getWordAndMeaningJsonText();
}

void JavascriptBridgeBaseInfo::on_audioDelay_timeout() {
    // A script may hover with an empty sound name, which is dropped here. Otherwise "1" to "4" go
    // out as pronunciations and any other text, such as "5", as a sentence sound.
    if (m_hoveredAudio.isEmpty())
        return;
    if (isPhoneticSymbol(m_hoveredAudio))
        emit pronounceButton_hovered(m_hoveredAudio, m_controlName);
    else
        emit sentenceButton_hovered(m_hoveredAudio, m_controlName);
}
