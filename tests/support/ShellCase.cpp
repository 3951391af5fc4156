#include "tests/support/ShellCase.h"

#include "app/Lexorin.h"
#include "app/LexorinApplication.h"
#include "app/MainPage.h"
#include "app/MsgBox.h"
#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "foundation/GlobalVariables.h"
#include "foundation/config.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestSeams.h"
#include "tools/standin/StandInRoutes.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

const QString ShellCase::kDictPath = QStringLiteral("/dict/index.php");
const QString ShellCase::kHeldBackWord = QStringLiteral("patience");

int ShellCase::run(QObject* (*make)(), int argc, char* argv[]) {
    TestEnvironment::prepare();
    // The pointer turns null by itself when the box is destroyed, so it can still be tested after
    // the scope below has ended the application.
    QPointer<MsgBox> box;
    int result = 0;
    {
        LexorinApplication app(argc, argv);
        app.setAttribute(Qt::AA_Use96Dpi, true);
        // Declared after app, so the test object and any window it still holds are destroyed while
        // the application exists.
        const std::unique_ptr<QObject> cases(make());
        result = QTest::qExec(cases.get(), argc, argv);
        box = MsgBox::getShared();
    }
    if (box) {
        qWarning("FAIL: the message box outlived the application object");
        return 1;
    }
    return result;
}

void ShellCase::initTestCase() {
    QVERIFY(!globals()->m_pAppDelegate && !globals()->m_pMainWindow && !globals()->m_pMainPage &&
            !globals()->m_pHomePage && !globals()->m_pQueryResultPage);
    m_server = StandInFixture::start();
    registerDictionaryMetaTypes();
    config::getShared()->setSelectTextEnable(false);
    if (!m_windowPerCase)
        m_shell = std::make_unique<ShellFixture>();
}

void ShellCase::init() {
    // The new address is in the URL table before a window for the case is built.
    StandInFixture::newCase();
    config::getShared()->setSelectTextEnable(false);
    if (m_windowPerCase)
        m_shell = std::make_unique<ShellFixture>();
    else
        QApplication::setActiveWindow(m_shell->window());
    TestSeams::setAutoCloseMs(*MsgBox::getShared(), kStaysOpenMs);
}

void ShellCase::cleanup() {
    if (m_windowPerCase)
        m_shell.reset();
    m_server->clearFault(kDictPath);
    if (MsgBox* box = MsgBox::getShared())
        box->hide();
}

void ShellCase::cleanupTestCase() {
    m_shell.reset();
}

GlobalVariables* ShellCase::globals() {
    return GlobalVariables::getSharedGlobals();
}

QPushButton* ShellCase::button(const ShellFixture& shell, const char* name) {
    return qobject_cast<QPushButton*>(shell.widget(name));
}

QCheckBox* ShellCase::checkBox(const ShellFixture& shell, const char* name) {
    return qobject_cast<QCheckBox*>(shell.widget(name));
}

DictionaryVector ShellCase::resultWithBaseInfo(const QString& word, int translateType) {
    auto baseInfo = QSharedPointer<DictionaryModelBaseInfo>::create();
    baseInfo->setWord(word);
    baseInfo->setTranslateType(translateType);
    return {baseInfo};
}

void ShellCase::showResultSide(const QString& word) {
    // A failed comparison leaves only this helper, so the calling case runs on unless it checks
    // for the failure itself.
    mainPage()->switchToQueryResultPage(word, resultWithBaseInfo(word));
    QCOMPARE(mainPage()->currentIndex(), 1);
}

void ShellCase::holdNextLookup() {
    m_server->hold(kDictPath, StandInRoutes::wordIs(kHeldBackWord), 1);
}

bool ShellCase::releaseLookup() {
    if (!QTest::qWaitFor([this] { return m_server->heldCount(kDictPath) == 1; }, kAnswerMs))
        return false;
    DictionaryModel* model = DictionaryModel::getSharedModel();
    // Both spies listen before the release, so that an answer that comes at once is not missed.
    QSignalSpy answered(model, &DictionaryModel::onlineMeaningFetched);
    QSignalSpy failed(model, &DictionaryModel::fetchMeaningSentenceFailed);
    m_server->release(kDictPath);
    // Either signal ends the wait, so a failed lookup returns false at once and not after
    // kAnswerMs.
    return QTest::qWaitFor([&] { return !answered.isEmpty() || !failed.isEmpty(); }, kAnswerMs) &&
           !answered.isEmpty();
}

void ShellCase::onMessageBox(std::function<void(MsgBox*)> act, int delayMs) {
    // The timer fires from whichever event loop runs by then, so call this before the step that
    // puts up the box. act is captured by value because it runs after this function has returned.
    QTimer::singleShot(delayMs, [act] { act(MsgBox::getShared()); });
}

QPushButton* ShellCase::boxButton(MsgBox* box, const char* name) {
    return box->findChild<QPushButton*>(QLatin1String(name));
}
