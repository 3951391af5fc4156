/*
 * Translates the source pane in one of two modes. In plain mode the whole text goes out as one
 * request, and the reply handler or the timeout fills the result pane and clears the busy flag. In
 * contrast mode the text is split into sentences, a worker thread translates them, and each result
 * is appended as a paragraph whose place is recorded, so that the panes can match sentences. Both
 * modes start in translation(), which resets the sentence lists they share. Speech and copying
 * work on whatever the panes hold at the time.
 */
#include "translation/TranslationFunctionPage.h"
#include "ui_TranslationFunctionPage.h"

#include "foundation/AudioPlayer.h"
#include "foundation/ReplyReader.h"
#include "foundation/Resource.h"
#include "foundation/SpeakerButton.h"
#include "translation/SentenceSplitter.h"
#include "translation/TranslationRequest.h"
#include "translation/TranslationSpeech.h"
#include "translation/TranslationWordApplyThread.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollBar>

namespace {
const QString kScrollBarSheet =
    QStringLiteral("QScrollBar:vertical{width:8px;background: #dfdfdf;margin:0px, 0px, 0px, 0px;}"
                   "QScrollBar::handle:vertical{background: #b2b3b6;width:8px;min-height:50px;}");
const QString kOriginalSheet =
    QStringLiteral("QTextEdit#pEOriginal{color:#444444;font-family: \"Microsoft YaHei\";font-size:14px; "
                   "margin:10px 14px 10px 14px;;background:transparent;font-style:}");
const QString kTranslationSheet =
    QStringLiteral("QTextEdit#pETranslation{color:#444444;font-family: \"Microsoft YaHei\";font-size:14px; "
                   "margin:10px 14px 10px 14px;;background:transparent;font-style:}");

QString text(const char* key) {
    return Resource::getSharedResource()->getString(QLatin1String(key));
}

const QString& partnerCredit() {
    // Looked up on first use and then kept for the life of the program.
    static const QString credit = text("from_partner");
    return credit;
}
} // namespace

TranslationFunctionPage::TranslationFunctionPage(QWidget* parent)
    : QWidget(parent), m_ui(new Ui_TranslationFunctionPageClass),
      m_pManager(new QNetworkAccessManager(this)) {
    // Besides building the form, setupUi connects the private on_btn..._clicked slots by object
    // name. Renaming a button or its slot breaks that link at run time, not at compile time.
    m_ui->setupUi(this);
    // Sets the interval only; TranslateContent starts the timer for each request.
    m_requestTimer.setInterval(kRequestTimeoutMs);
    connect(m_ui->pEOriginal, &QTextEdit::textChanged, this,
            &TranslationFunctionPage::on_originalText_changed);
    connect(m_ui->pETranslation, &QTextEdit::textChanged, this,
            &TranslationFunctionPage::on_translationText_changed);
    connect(m_ui->wgtTranslationBox, &TranslationBox::updateTranslation, this,
            &TranslationFunctionPage::onUpdateTranslation);
    connect(m_pManager, &QNetworkAccessManager::finished, this,
            &TranslationFunctionPage::on_networkReply_finished);
    connect(&m_requestTimer, &QTimer::timeout, this, &TranslationFunctionPage::onNetworkTimeout);
    connect(m_ui->btnWordContrast, &QPushButton::clicked, this,
            &TranslationFunctionPage::onBtnTranslationContrast);
    // Hovering a speaker speaks as a click does.
    connect(m_ui->btnPronOriginal, &SpeakerButton::hovered, this,
            &TranslationFunctionPage::on_btnPronOriginal_clicked);
    connect(m_ui->btnPronDestination, &SpeakerButton::hovered, this,
            &TranslationFunctionPage::on_btnPronDestination_clicked);
    connectPanes();
    styleWidgets();
    // Lets eventFilter see Return and Enter before the source pane does.
    m_ui->pEOriginal->installEventFilter(this);
}

TranslationFunctionPage::~TranslationFunctionPage() {
    // The worker has no parent and would outlive the page, so it is ended and deleted here first.
    stopWordApplyThread();
    delete m_ui;
}

void TranslationFunctionPage::connectPanes() {
    // Each pane tells the other which line the mouse is over; the result pane can also tell the
    // source pane to go back to its default state.
    connect(m_ui->pEOriginal, &TranslationOriginTextEdit::originMouseMoveLine, m_ui->pETranslation,
            &TranslationTextEdit::onOriginMouseMoveLineContrast);
    connect(m_ui->pETranslation, &TranslationTextEdit::translationMouseMoveLine, m_ui->pEOriginal,
            &TranslationOriginTextEdit::onTranslationMouseMoveLine);
    connect(m_ui->pETranslation, &TranslationTextEdit::recoveryDefaultSatus, m_ui->pEOriginal,
            &TranslationOriginTextEdit::onRecoveryDefaultSatus);
}

void TranslationFunctionPage::styleWidgets() {
    for (QTextEdit* pane :
         {static_cast<QTextEdit*>(m_ui->pEOriginal), static_cast<QTextEdit*>(m_ui->pETranslation)}) {
        pane->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
        pane->verticalScrollBar()->setStyleSheet(kScrollBarSheet);
    }
    m_ui->pEOriginal->setStyleSheet(kOriginalSheet);
    m_ui->pETranslation->setStyleSheet(kTranslationSheet);
    m_ui->labFrom->clear();
    // The form's sheet stays their idle style.
    for (SpeakerButton* speaker : {m_ui->btnPronOriginal, m_ui->btnPronDestination})
        speaker->setIconInfo(26, QStringLiteral(":/picture/translation_picture/pronounce_normal.png"),
                             QStringLiteral(":/picture/translation_picture/pronounce_hover.png"),
                             QStringLiteral(":/picture/translation_picture/pronounce_play.gif"));
}

void TranslationFunctionPage::setSentenceWaits(int replyMs, int retryPauseMs) {
    // Handed to the worker when it is created, so new values count from the next contrast run.
    m_sentenceWaitMs = replyMs;
    m_retryPauseMs = retryPauseMs;
}

void TranslationFunctionPage::initialize() {
    // The result pane stays disabled until a translation is asked for.
    m_ui->pETranslation->setEnabled(false);
}

bool TranslationFunctionPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui->pEOriginal && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key isn't consumed: the translation starts with the text as it stood before the key,
        // and then the pane handles the key as usual.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            on_btnTranslation_clicked();
    }
    return QWidget::eventFilter(watched, event);
}

void TranslationFunctionPage::on_btnTranslation_clicked() {
    m_ui->pETranslation->setEnabled(true);
    // Emptied first, because contrast results are appended to what the pane holds.
    m_ui->pETranslation->clear();
    translation();
}

void TranslationFunctionPage::onUpdateTranslation() {
    on_btnTranslation_clicked();
}

void TranslationFunctionPage::translation() {
    QString text = m_ui->pEOriginal->toPlainText();
    // Blank text starts nothing and leaves the lists of the last translation in place.
    if (text.trimmed().isEmpty())
        return;
    m_ui->pETranslation->setEnabled(true);
    // The splitter appends to its lists, and results are matched to sentences by index, so
    // leftovers from the last translation would shift every match.
    m_vecOriginWords.clear();
    m_vecOriginParaInfo.clear();
    m_vecTranslationParaInfo.clear();
    if (m_bContrast)
        translateContrast(text);
    else
        TranslateContent(text, m_ui->wgtTranslationBox->languageFrom(),
                         m_ui->wgtTranslationBox->languageTo());
}

void TranslationFunctionPage::TranslateContent(QString& text, const QString& from, const QString& to) {
    // One request at a time: a call made while another is pending is dropped, not queued. The
    // reply handler and the timeout end the busy state.
    if (m_bBusy)
        return;
    m_bBusy = true;
    forgetReply();
    m_pReply = TranslationRequest::post(*m_pManager, text, from, to);
    m_requestTimer.start();
}

// The reply is aborted: its failure reaches the handler like any other.
void TranslationFunctionPage::forgetReply() {
    // The member is emptied before the cancel, so that a handler running during it no longer finds
    // this reply there.
    QNetworkReply* reply = m_pReply;
    m_pReply = nullptr;
    if (reply)
        ReplyReader::cancel(reply);
}

void TranslationFunctionPage::on_networkReply_finished(QNetworkReply* reply) {
    // The reply is the sender of the signal being handled and is still read below, so it must not
    // be deleted at once.
    reply->deleteLater();
    // The manager reports each of its replies here, including cancelled ones. The comparison keeps
    // an older reply from clearing the pointer to a newer one.
    if (reply == m_pReply)
        m_pReply = nullptr;
    const TranslationRequest::Answer answer = TranslationRequest::readAnswer(reply);
    switch (answer.outcome) {
    case TranslationRequest::Outcome::NetworkError:
        showResult(text("translation_need_network"));
        m_ui->labFrom->clear();
        break;
    case TranslationRequest::Outcome::Malformed:
    case TranslationRequest::Outcome::ServiceError:
        showResult(QStringLiteral("%1:%2").arg(text("translation_internal_error"), answer.errmsg));
        m_ui->labFrom->clear();
        break;
    case TranslationRequest::Outcome::WordLimit:
        // A text over the limit only raises a note; the result pane and the credit stay as they
        // are.
        emit noteAsked(text("translation_wordlimit"));
        break;
    case TranslationRequest::Outcome::Translated:
        showResult(answer.out);
        // Comes after showResult, whose text change may itself clear the credit.
        showCredit(answer.smtUse);
        break;
    }
    m_bBusy = false;
    m_requestTimer.stop();
}

void TranslationFunctionPage::showResult(const QString& text) {
    // Set as plain text, so that markup in an answer or error message is shown literally.
    m_ui->pETranslation->setPlainText(text);
}

void TranslationFunctionPage::showCredit(const QString& smtUse) {
    // Letter case is ignored; any other value, including an empty one, removes the credit.
    if (smtUse.toLower() == QLatin1String("partner"))
        m_ui->labFrom->setText(partnerCredit());
    else
        m_ui->labFrom->clear();
}

void TranslationFunctionPage::onNetworkTimeout() {
    // The timer repeats until it is stopped, so a tick with no request pending ends here.
    if (!m_bBusy)
        return;
    showResult(text("translation_timeout"));
    m_ui->labFrom->clear();
    // Lets the next request through.
    m_bBusy = false;
}

// Edits of the source text change nothing until the next translation.
void TranslationFunctionPage::on_originalText_changed() {}

void TranslationFunctionPage::on_translationText_changed() {
    // A credit must not stand under an empty result, however the pane was emptied.
    if (m_ui->pETranslation->toPlainText().trimmed().isEmpty())
        m_ui->labFrom->clear();
}

void TranslationFunctionPage::on_btnDelete_clicked() {
    m_ui->pEOriginal->clear();
    m_ui->pETranslation->clear();
    // Back to the state that initialize() sets up.
    m_ui->pETranslation->setEnabled(false);
    m_ui->pEOriginal->setFocus();
    m_ui->labFrom->clear();
}

void TranslationFunctionPage::on_btnCopyTranslation_clicked() {
    const QString result = m_ui->pETranslation->toPlainText();
    // Not trimmed, unlike the check before speech: a result of spaces alone is still copied.
    if (result.isEmpty()) {
        emit tipAsked(text("copy_nocontent"));
        return;
    }
    QApplication::clipboard()->setText(result, QClipboard::Clipboard);
    emit tipAsked(text("copy_success"));
}

void TranslationFunctionPage::on_btnPronOriginal_clicked() {
    pronounce(true);
}

void TranslationFunctionPage::on_btnPronDestination_clicked() {
    pronounce(false);
}

void TranslationFunctionPage::pronounce(bool original) {
    // The panes are of different classes; casting one to QTextEdit gives both branches a common
    // type.
    const QTextEdit* pane = original ? static_cast<QTextEdit*>(m_ui->pEOriginal) : m_ui->pETranslation;
    const QString spoken = pane->toPlainText().trimmed();
    if (spoken.isEmpty())
        return;
    forgetReply();
    const TranslationBox* box = m_ui->wgtTranslationBox;
    // The source is spoken in the "from" language and the result in the "to" language. With no
    // pair chosen, "auto" is passed for either.
    const QString url =
        TranslationSpeech::speechUrl(spoken, original ? box->languageFrom() : box->languageTo());
    SpeakerButton* button = original ? m_ui->btnPronOriginal : m_ui->btnPronDestination;
    // Sets the last button back to idle, so that this one plays rather than stops.
    AudioPlayer::getSharedPlayer()->stopPronounce();
    button->pronounceByUrlOrOffline(url, QString(), QStringLiteral("wav"), button->effectiveWinId());
}

void TranslationFunctionPage::spiltOrignWord(const QString& text, QVector<QString>& sentences,
                                             QVector<ParaInfo>& places) {
    spiltWithSpChar(text, sentences, places);
}

void TranslationFunctionPage::onBtnTranslationContrast() {
    // The mode is switched before translation() is called, since that call reads it to choose its
    // path. With a blank source only the mode and the button's text change. On leaving contrast
    // mode a running worker isn't stopped here; its later results are dropped by the handlers.
    m_bContrast = !m_bContrast;
    m_ui->pETranslation->setWordConstrant(m_bContrast);
    m_ui->pEOriginal->setWordContrast(m_bContrast);
    m_ui->pETranslation->clear();
    translation();
    m_ui->btnWordContrast->setText(m_bContrast ? QStringLiteral("取消对照") : QStringLiteral("逐句对照"));
}

void TranslationFunctionPage::stopWordApplyThread() {
    if (!m_pWordApplyThread)
        return;
    // The order matters: ask the worker to stop, wait until its run has ended, then delete it,
    // because destroying a running QThread aborts the program. The wait blocks the user interface
    // until the worker returns.
    m_pWordApplyThread->stopWordApplyThread();
    m_pWordApplyThread->wait();
    delete m_pWordApplyThread;
    m_pWordApplyThread = nullptr;
}

void TranslationFunctionPage::translateContrast(const QString& text) {
    spiltOrignWord(text, m_vecOriginWords, m_vecOriginParaInfo);
    m_ui->pEOriginal->setSplitWord(m_vecOriginWords);
    m_ui->pEOriginal->setParaInfoVec(m_vecOriginParaInfo);
    // The list is still empty here, which removes the places of the previous run from the result
    // pane.
    m_ui->pETranslation->setParaInfoVec(m_vecTranslationParaInfo);
    // The old worker must be gone before the pointer is overwritten, or nothing could stop or
    // delete it any more.
    stopWordApplyThread();
    // The lambda below captures its own copy. If run 1 is stopped with a result still queued, that
    // result carries 1 while m_runNumber is already 2, and it is ignored.
    const int run = ++m_runNumber;
    m_pWordApplyThread = new TranslationWordApplyThread();
    m_pWordApplyThread->setReplyWaitMs(m_sentenceWaitMs);
    m_pWordApplyThread->setRetryPauseMs(m_retryPauseMs);
    // Results still queued from a stopped run arrive after it was deleted: the run number
    // keeps them out of the next run.
    connect(
        m_pWordApplyThread, &TranslationWordApplyThread::oneWordsApplyFinished, this,
        [this, run](QString from, QString words, int index) {
            if (run == m_runNumber)
                onOneWordsApplyFinished(from, words, index);
        },
        Qt::QueuedConnection);
    connect(m_pWordApplyThread, &TranslationWordApplyThread::noWordsApply, this,
            &TranslationFunctionPage::onNoWordsApply, Qt::QueuedConnection);
    // The sentences and the pair are handed over before start(), so that the worker has them when
    // it begins; a pair chosen later needs a new run.
    m_pWordApplyThread->setOriginWords(m_vecOriginWords, m_ui->wgtTranslationBox->languageFrom(),
                                       m_ui->wgtTranslationBox->languageTo());
    m_pWordApplyThread->start();
}

void TranslationFunctionPage::onOneWordsApplyFinished(QString translationFrom, QString translationWords,
                                                      int index) {
    // Results are queued, so contrast mode may have ended or the sentence list may have changed
    // since they were sent. The index is checked before it is used below.
    if (!m_bContrast || index < 0 || index >= m_vecOriginWords.size())
        return;
    // With tracking on, the panes get mouse moves without a button held down, which matching lines
    // by hovering needs.
    m_ui->pEOriginal->setMouseTracking(true);
    m_ui->pETranslation->setMouseTracking(true);
    showCredit(translationFrom);
    ParaInfo place;
    // Measured before and after the append. In an empty pane, "Hi." with a three-character
    // translation makes 3 + 1 + 3 = 7 characters, so the place runs from 0 to 8.
    place.start = m_ui->pETranslation->toPlainText().size();
    appendParagraph(m_vecOriginWords.at(index) + QLatin1Char('\n') + translationWords);
    place.end = m_ui->pETranslation->toPlainText().size() + 1;
    place.index = index;
    // Places are stored in order of arrival; the index, not the position in this list, ties each
    // one to its source sentence.
    m_vecTranslationParaInfo.append(place);
    m_ui->pETranslation->setParaInfoVec(m_vecTranslationParaInfo);
}

// Plain text, as a paragraph of its own, without moving the pane's scroll position.
void TranslationFunctionPage::appendParagraph(const QString& text) {
    QScrollBar* bar = m_ui->pETranslation->verticalScrollBar();
    const int scroll = bar->value();
    // Inserted through a cursor because QTextEdit::append would treat text that looks like HTML as
    // rich text.
    QTextCursor cursor(m_ui->pETranslation->document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already has one block; a new one would leave a blank line above the first
    // paragraph.
    if (!m_ui->pETranslation->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(text);
    bar->setValue(scroll);
}

void TranslationFunctionPage::onNoWordsApply() {
    // The notice is queued too, and may arrive after contrast mode was left.
    if (!m_bContrast)
        return;
    emit noteAsked(text("failure_network_error"));
}
