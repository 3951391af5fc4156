#include "tests/translation/TranslationPageTest.h"

#include "app/MsgBox.h"
#include "foundation/KeptUrl.h"
#include "foundation/Resource.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestSeams.h"
#include "translation/TranslationBox.h"
#include "translation/TranslationFunctionPage.h"
#include "translation/TranslationPage.h"
#include "translation/TranslationWordApplyThread.h"
#include "ui_TranslationFunctionPage.h"

#include <QLabel>
#include <QNetworkReply>

using namespace TranslationTest;

const QString TranslationTest::kApi = QStringLiteral("/api.php");
const QString TranslationTest::kDict = QStringLiteral("/dict/index.php");

QString TranslationTest::str(const char* key) {
    return Resource::getSharedResource()->getString(QLatin1String(key));
}

QString TranslationTest::translated(const QString& text) {
    return QStringLiteral("译文：") + text;
}

// The path alone does not mark a speech request: the m parameter must be translatetts as well.
// Matches keep the order in which the server lists them.
QList<StandInRequest> TranslationTest::speechRequests(StandInServer* server) {
    QList<StandInRequest> found;
    for (const StandInRequest& request : server->requestsTo(kDict)) {
        if (request.param(QStringLiteral("m")) == QLatin1String("translatetts"))
            found << request;
    }
    return found;
}

QString TranslationTest::msgBoxText() {
    MsgBox* box = MsgBox::getShared();
    auto* label = box->findChild<QLabel*>(QStringLiteral("lblContent"));
    return box->isVisible() && label ? label->text() : QString();
}

void TranslationTest::hover(QTextEdit* pane, int position) {
    QTextCursor cursor(pane->document());
    cursor.setPosition(position);
    // cursorRect answers in viewport coordinates, so the event goes to the viewport. The two
    // pixels move the point off the boundary between characters: in left-to-right text, position 3
    // points at the fourth character.
    const QPoint at = pane->cursorRect(cursor).center() + QPoint(2, 0);
    QMouseEvent move(QEvent::MouseMove, at, pane->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pane->viewport(), &move);
}

TranslationFunctionPage* TranslationPageTest::page() const {
    return m_page->functionPage();
}

const Ui_TranslationFunctionPageClass& TranslationPageTest::ui() const {
    return page()->ui();
}

QString TranslationPageTest::result() const {
    return ui().pETranslation->toPlainText();
}

void TranslationPageTest::translate(const QString& text) {
    ui().pEOriginal->setPlainText(text);
    QTest::mouseClick(ui().btnTranslation, Qt::LeftButton);
}

// Waits for the busy state to end and then for the page to own no reply object. A time-out records
// a failure but returns only from this helper, so the caller's next lines still run.
void TranslationPageTest::waitIdle() {
    QTRY_VERIFY_WITH_TIMEOUT(!page()->isBusy(), kPatientMs);
    QTRY_VERIFY_WITH_TIMEOUT(page()->findChildren<QNetworkReply*>().isEmpty(), kPatientMs);
}

void TranslationPageTest::setContrast(bool on) {
    // The button's handler flips the mode, so it is called only when the mode differs.
    if (page()->isContrast() != on)
        page()->onBtnTranslationContrast();
}

void TranslationPageTest::initTestCase() {
    m_server = StandInFixture::start();
    Resource::getSharedResource()->loadStrings();
    TestSeams::forgetKeptUrls();
    // The page's buttons take their look from the skin, as in the program.
    qApp->setStyleSheet(
        Resource::getSharedResource()->stringFromResourceFile(QStringLiteral(":/global/skin/lexorin1.qss")));
    m_page = new TranslationPage;
    // Notes stay until read: no case here is about their closing.
    TestSeams::setAutoCloseMs(*MsgBox::getShared(), kPatientMs);
    // The window shows the page's notes in the message box, as here.
    connect(page(), &TranslationFunctionPage::noteAsked, &MsgBox::showNote);
    connect(page(), &TranslationFunctionPage::tipAsked, &MsgBox::showTip);
    m_page->resize(687, 590);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void TranslationPageTest::cleanupTestCase() {
    delete m_page;
}

void TranslationPageTest::init() {
    StandInFixture::newCase();
    // Set again for each case, so that a case may shorten these waits without changing the next
    // one.
    TestSeams::setRequestTimeoutMs(*page(), TranslationFunctionPage::kRequestTimeoutMs);
    TestSeams::setSentenceWaits(*page(), kPatientMs, 20);
    MsgBox::getShared()->hide();
    ui().wgtTranslationBox->languageListViewItemClicked(0, true);
    QTest::mouseClick(ui().btnDelete, Qt::LeftButton);
}

// The source goes first: back in normal mode, the page would translate it again. A sentence
// worker still at work is let finish, so that the next run does not wait for it.
void TranslationPageTest::cleanup() {
    QTest::mouseClick(ui().btnDelete, Qt::LeftButton);
    setContrast(false);
    // An answer still held back would keep waitIdle waiting, so the hold ends first.
    StandInFixture::endHold(kApi);
    waitIdle();
    const TranslationWordApplyThread* worker = page()->wordApplyThread();
    QTRY_VERIFY_WITH_TIMEOUT(!worker || worker->isFinished(), kPatientMs);
}
