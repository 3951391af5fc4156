/*
 * Drives selection tests against a real X clipboard. The server and the lookup listener are set up
 * once per program, while the shell, the lookup list and the xclip processes last for one case. A
 * case calls select, which returns after the selection change has arrived, then reads the floating
 * window's page through textOf and countOf.
 */
#include "tests/support/SelectionCase.h"

#include "app/Lexorin.h"
#include "app/LexorinApplication.h"
#include "dictionary/DictionaryModel.h"
#include "floating/SelectResultWindow.h"
#include "foundation/config.h"
#include "result/MainPageWebView.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestSeams.h"

#include <QClipboard>
#include <QProcess>
#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>

namespace {
// Longer than any case: a floating window stays open until the case closes it.
constexpr int kStaysOpenMs = 3600 * 1000;
} // namespace

const QString SelectionCase::kDictPath = QStringLiteral("/dict/index.php");

int SelectionCase::run(QObject* (*make)(), int argc, char* argv[]) {
    TestEnvironment::prepare();
    LexorinApplication app(argc, argv);
    // Made after the application and destroyed before it, so the test object never outlives it.
    const std::unique_ptr<QObject> cases(make());
    return QTest::qExec(cases.get(), argc, argv);
}

void SelectionCase::initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X server");
    m_server = StandInFixture::start();
    connect(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched, this,
            [this](const QString& word, const DictionaryVector&, int flag) {
                // Lookups with other flags use the same signal and are left out.
                if (flag == DesktopFlagFloatingWindow)
                    m_lookups.append(word);
            });
}

void SelectionCase::init() {
    StandInFixture::newCase();
    config::getShared()->setSelectTextEnable(true);
    m_lookups.clear();
    m_shell = std::make_unique<ShellFixture>();
}

// The shell goes before the xclip processes, so the selection changes caused by killing them find
// no window of this case.
void SelectionCase::cleanup() {
    DictionaryModel::getSharedModel()->abortReply();
    m_shell.reset();
    m_server->clearFault(kDictPath);
    StandInFixture::endHold(kDictPath);
    for (QProcess* owner : m_owners) {
        owner->kill();
        owner->waitForFinished(5000);
        delete owner;
    }
    m_owners.clear();
}

bool SelectionCase::select(const QString& text) {
    QSignalSpy changed(QApplication::clipboard(), &QClipboard::selectionChanged);
    auto* owner = new QProcess();
    m_owners.append(owner);
    // With -quiet xclip stays in the foreground, so this process itself owns the selection until
    // cleanup kills it.
    owner->start(QStringLiteral("xclip"),
                 {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("primary")});
    if (!owner->waitForStarted(kLoadMs))
        return false;
    owner->write(text.toUtf8());
    // xclip reads its input to the end before it takes the selection, so without this the wait
    // below would time out.
    owner->closeWriteChannel();
    if (!changed.wait(kLoadMs))
        return false;
    if (SelectResultWindow* floating = window()->selectResultWindow())
        TestSeams::setCloseDelayMs(*floating, kStaysOpenMs);
    return true;
}

QWebFrame* SelectionCase::frameOf(SelectResultWindow* floating) {
    return floating->getQueryResultWindow()->webView()->page()->mainFrame();
}

QString SelectionCase::textOf(SelectResultWindow* floating, const char* selector) {
    // No match gives an empty string, just like an empty element; countOf tells them apart.
    return frameOf(floating)->findFirstElement(QLatin1String(selector)).toPlainText();
}

int SelectionCase::countOf(SelectResultWindow* floating, const char* selector) {
    return frameOf(floating)->findAllElements(QLatin1String(selector)).count();
}

void SelectionCase::hold(SelectResultWindow* floating) {
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(floating, &enter);
}
