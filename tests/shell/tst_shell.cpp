#include "app/AppConstants.h"
#include "app/Lexorin.h"
#include "app/LexorinAppDelegate.h"
#include "app/LexorinApplication.h"
#include "app/LineEdit.h"
#include "app/MainPage.h"
#include "app/MsgBox.h"
#include "app/QCircleImageWidget.h"
#include "app/QueryHistoryDlg.h"
#include "app/QueryWordBar.h"
#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "floating/SelectResultWindow.h"
#include "foundation/ClickLabel.h"
#include "foundation/FFMpegWrapper.h"
#include "foundation/FileAccess.h"
#include "foundation/GlobalVariables.h"
#include "foundation/QueryHistoryDatabase.h"
#include "foundation/Resource.h"
#include "foundation/Utilities.h"
#include "foundation/config.h"
#include "home/HomePage.h"
#include "home/HomepageDailysentence.h"
#include "result/MainPageWebView.h"
#include "result/QueryResultBaseInfo.h"
#include "result/QueryResultCollins.h"
#include "result/QueryResultPage.h"
#include "result/TabWidgetMovable.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/EventTurn.h"
#include "tests/support/MessageLog.h"
#include "tests/support/SampleResults.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextInk.h"
#include "tools/soundwriter/SoundWriter.h"
#include "tools/standin/StandInRoutes.h"
#include "translation/TranslationFunctionPage.h"
#include "translation/TranslationPage.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWebElement>
#include <QWebFrame>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {
const QString kDictPath = QStringLiteral("/dict/index.php");
// Its lookups are parked at the stand-in until the test releases them.
const QString kHeldBackWord = QStringLiteral("patience");

enum Answer { Offline = SearchWordOffline, Online = SearchWordOnline };

DictionaryVector resultWithBaseInfo(const QString& word, int translateType = 1) {
    auto baseInfo = QSharedPointer<DictionaryModelBaseInfo>::create();
    baseInfo->setWord(word);
    baseInfo->setTranslateType(translateType);
    return {baseInfo};
}

GlobalVariables* globals() {
    return GlobalVariables::getSharedGlobals();
}

QPushButton* button(const ShellFixture& shell, const char* name) {
    return qobject_cast<QPushButton*>(shell.widget(name));
}

QCheckBox* checkBox(const ShellFixture& shell, const char* name) {
    return qobject_cast<QCheckBox*>(shell.widget(name));
}

QByteArray configBytes() {
    QByteArray bytes;
    FileAccess::readBounded(config::configFilePath(), 1024 * 1024, bytes);
    return bytes;
}

// Runs `act` on the shared message box once its question (or note) is up.
void onMessageBox(std::function<void(MsgBox*)> act, int delayMs = 50) {
    QTimer::singleShot(delayMs, [act] { act(MsgBox::getShared()); });
}

QPushButton* boxButton(MsgBox* box, const char* name) {
    return box->findChild<QPushButton*>(QLatin1String(name));
}

QString boxText(MsgBox* box, const char* label) {
    return box->findChild<QLabel*>(QLatin1String(label))->text();
}

QLineEdit* nameField(MsgBox* box) {
    return box->findChild<QLineEdit*>(QStringLiteral("wordbookName"));
}

// Types text into the field as an input method commits it, Chinese included.
void typeInto(QWidget* field, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(field, &commit);
}

// What the message box shows while a variant is up.
struct BoxLook {
    bool shown = false;
    QStringList parts; // those not hidden, in the form's order
    QSize size;
    QString title;
    QString content;
    QString noText;
    QString noStyle;
    QColor noColour; // as drawn, when the button is shown
    QString yesText;
};

BoxLook lookOf(MsgBox* box) {
    BoxLook look;
    look.shown = box->isVisible();
    for (const char* name : {"widgetTitle", "lblTitle", "btnClose", "widgetImage", "lblContent", "widget",
                             "wordbookName", "widgetButton", "btnNo", "btnYes"}) {
        if (!box->findChild<QWidget*>(QLatin1String(name))->isHidden())
            look.parts << QLatin1String(name);
    }
    look.size = box->size();
    look.title = boxText(box, "lblTitle");
    look.content = boxText(box, "lblContent");
    QPushButton* no = boxButton(box, "btnNo");
    look.noText = no->text();
    look.noStyle = no->styleSheet();
    if (no->isVisible())
        look.noColour = no->grab().toImage().pixelColor(4, no->height() / 2);
    look.yesText = boxButton(box, "btnYes")->text();
    return look;
}

// Runs a variant of the message box; a modal one is looked at once it is up and dismissed
// with Escape.
BoxLook runBoxVariant(MsgBox* box, const QString& variant) {
    const bool modal = !QStringList{"showBox", "aboutMsgBox", "showExportWordBookBox"}.contains(variant);
    auto look = std::make_shared<BoxLook>();
    if (modal)
        QTimer::singleShot(0, box, [box, look] {
            *look = lookOf(box);
            QTest::keyClick(box, Qt::Key_Escape);
        });
    const QString title = QStringLiteral("新建单词本");
    const QString text = QStringLiteral("content");
    const QString placeholder = QStringLiteral("placeholder");
    if (variant == QLatin1String("showBox"))
        box->showBox(text, QPoint(), -1);
    else if (variant == QLatin1String("aboutMsgBox"))
        box->aboutMsgBox(text, AboutMsgBoxTips);
    else if (variant == QLatin1String("showExportWordBookBox"))
        box->showExportWordBookBox(text, QPoint(100, 100), 0);
    else if (variant == QLatin1String("selectMsgBox"))
        box->selectMsgBox(title, text);
    else if (variant == QLatin1String("showDeleteWordBook"))
        box->showDeleteWordBook();
    else if (variant == QLatin1String("showClearWordBook"))
        box->showClearWordBook();
    else if (variant == QLatin1String("logoutConfirm"))
        box->logoutConfirm();
    else if (variant == QLatin1String("wordBookMsgBox"))
        box->wordBookMsgBox(title, text, placeholder);
    else if (variant == QLatin1String("getText"))
        box->getText(title, text, placeholder);
    else if (variant == QLatin1String("getWordbookName"))
        box->getWordbookName(title, text, placeholder);
    if (!modal && QTest::qWaitFor([box] { return box->isVisible(); }))
        *look = lookOf(box);
    return *look;
}

// An object whose handler of user events runs a given action, which may throw.
class Thrower : public QObject {
public:
    std::function<void()> action;
    int delivered = 0;
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++delivered;
        if (action)
            action();
        return true;
    }
};

// Records the web pages the program asks the desktop to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// A BMP header announcing 60000 × 60000 pixels, with no pixels after it.
QByteArray hugeBitmapHeader() {
    QByteArray bytes("BM");
    auto put32 = [&bytes](quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((v >> (8 * i)) & 0xff));
    };
    auto put16 = [&bytes](quint16 v) {
        bytes.append(char(v & 0xff));
        bytes.append(char(v >> 8));
    };
    put32(54);
    put32(0);
    put32(54);
    put32(40);
    put32(60000);
    put32(60000);
    put16(1);
    put16(24);
    for (int i = 0; i < 6; ++i)
        put32(0);
    return bytes;
}

QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = TestEnvironment::makeFolder(QStringLiteral("files")) + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// A port that nothing listens on.
} // namespace

class TestShell : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<ShellFixture> m_shell;
    StandInServer* m_server = nullptr;

    ShellFixture& shell() { return *m_shell; }
    QueryWordBar* bar() { return shell().bar(); }
    // The search box previews from its one timer: once the timer stands and the events
    // already posted are handled, no preview is on its way.
    bool previewsSettled() {
        QTimer* preview = bar()->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        return preview && QTest::qWaitFor([preview] { return !preview->isActive(); }) && EventTurn::finish();
    }
    LineEdit* edit() { return shell().edit(); }
    QueryResultPage* resultPage() { return shell().resultPage(); }
    MainPage* mainPage() { return shell().mainPage(); }

    void holdNextLookup() { m_server->hold(kDictPath, StandInRoutes::wordIs(kHeldBackWord), 1); }

    // Answers the parked lookup once it is there and waits for the page to take the answer.
    bool releaseLookup() {
        if (!QTest::qWaitFor([this] { return m_server->heldCount(kDictPath) == 1; }))
            return false;
        DictionaryModel* model = DictionaryModel::getSharedModel();
        QSignalSpy answered(model, &DictionaryModel::onlineMeaningFetched);
        QSignalSpy failed(model, &DictionaryModel::fetchMeaningSentenceFailed);
        m_server->release(kDictPath);
        return QTest::qWaitFor([&] { return !answered.isEmpty() || !failed.isEmpty(); }) &&
               !answered.isEmpty();
    }

    // Waits for the online answer (or failure) of the last full lookup.
    bool waitForOnlineEnd(int timeoutMs = 5000) {
        DictionaryModel* model = DictionaryModel::getSharedModel();
        QSignalSpy answered(model, &DictionaryModel::onlineMeaningFetched);
        QSignalSpy failed(model, &DictionaryModel::fetchMeaningSentenceFailed);
        return QTest::qWaitFor([&] { return !answered.isEmpty() || !failed.isEmpty(); }, timeoutMs) &&
               !answered.isEmpty();
    }

    // The text a window shows for its result: the result page's base tab or suggestion page,
    // or the floating window's page.
    QString shownText(bool floating) {
        MainPageWebView* view = nullptr;
        if (floating) {
            SelectResultWindow* window = shell().window()->selectResultWindow();
            view = window ? window->getQueryResultWindow()->webView() : nullptr;
        } else if (resultPage()->stackWidgetCurrentIndex() == QueryResultPage::SuggestionPage) {
            view = resultPage()->suggestionView();
        } else if (auto* base = qobject_cast<QueryResultBaseInfo*>(resultPage()->tabWidget()->widget(0))) {
            view = base->webView();
        }
        return view ? view->page()->mainFrame()->toPlainText() : QString();
    }

    void showResultSide(const QString& word) {
        mainPage()->switchToQueryResultPage(word, resultWithBaseInfo(word));
        QCOMPARE(mainPage()->currentIndex(), 1);
    }

private slots:
    void initTestCase() {
        QVERIFY(!globals()->m_pAppDelegate && !globals()->m_pMainWindow && !globals()->m_pMainPage &&
                !globals()->m_pHomePage && !globals()->m_pQueryResultPage);
        m_server = StandInFixture::start();
        registerDictionaryMetaTypes();
    }

    void init() {
        config::getShared()->setSelectTextEnable(false);
        m_shell = std::make_unique<ShellFixture>();
    }

    void cleanup() {
        m_shell.reset();
        m_server->clearFault(kDictPath);
        if (MsgBox* box = MsgBox::getShared())
            box->hide();
    }

    // --- The main window --------------------------------------------------------------

    void window_showsTheDrawerAndDictionaryPage() {
        Lexorin* window = shell().window();
        QCOMPARE(window->size(), QSize(802, 628));
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(qobject_cast<QLabel*>(shell().widget("lblName"))->text(), QStringLiteral("Lexorin"));
        QCOMPARE(button(shell(), "btnDictionary")->text(), QStringLiteral(" 词典"));
        QCOMPARE(button(shell(), "btnTranslate")->text(), QStringLiteral(" 翻译"));
        QCOMPARE(checkBox(shell(), "checkBox")->text(), QStringLiteral("划译"));
        QVERIFY(checkBox(shell(), "chkPrivacy")->isChecked() && checkBox(shell(), "chkEUA")->isChecked());
        auto* avatar = window->findChild<QCircleImageWidget*>(QStringLiteral("wgtAvatar"));
        QVERIFY(avatar->picture());
        QCOMPARE(avatar->picture()->size(), QSize(50, 50));
        QCOMPARE(window->currentIndex(), int(PageDictionary));
        QCOMPARE(mainPage()->objectName(), QStringLiteral("pageMain"));
        QCOMPARE(mainPage()->currentIndex(), 0);
        const QString skin = Resource::getSharedResource()->stringFromResourceFile(
            QStringLiteral(":/global/skin/lexorin5.qss"));
        QVERIFY(skin.contains(QLatin1String("QToolTip")));
        QCOMPARE(qApp->styleSheet(), skin);
    }

    // The sound library and the forty it brings are loaded by the first WAV, not at start.
    void window_soundLibraryComesWithTheFirstWave() {
        const auto soundLibraryLoaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libSDL2_mixer");
        };
        QCoreApplication::processEvents();
        QVERIFY(!soundLibraryLoaded());
        const QString wave =
            TestEnvironment::makeFolder(QStringLiteral("first-wave")) + QStringLiteral("/a.wav");
        QVERIFY(SoundWriter::writeFile(wave, SoundWriter::wave(200, 8000, 1)));
        FFMpegWrapper::getShared()->setAudio(wave);
        FFMpegWrapper::getShared()->play();
        QVERIFY(soundLibraryLoaded());
    }

    void window_skinsMissingOrEmptyLeaveTheStyle() {
        Lexorin* window = shell().window();
        for (int n = 1; n <= 6; ++n)
            QVERIFY(!Resource::getSharedResource()
                         ->stringFromResourceFile(QStringLiteral(":/global/skin/lexorin%1.qss").arg(n))
                         .isEmpty());
        window->updateSkin(2);
        const QString second = qApp->styleSheet();
        window->updateSkin(0);
        window->updateSkin(7);
        QCOMPARE(qApp->styleSheet(), second);
        window->updateSkin(5);
    }

    void window_delayedInitFiresOnlyOnce() {
        QSignalSpy spy(shell().window(), &Lexorin::delayInitDailySentenceAndHotRecommmend);
        QVERIFY(QMetaObject::invokeMethod(shell().window(), "onStartDelayInit"));
        QCOMPARE(spy.count(), 0);
    }

    void window_selectTextBoxAtStart_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("checked");
        QTest::newRow("missing") << QByteArray("{\"uuid\":\"{00000000-0000-0000-0000-000000000001}\"}")
                                 << false;
        QTest::newRow("on")
            << QByteArray("{\"SelectText\":\"1\",\"uuid\":\"{00000000-0000-0000-0000-000000000001}\"}")
            << true;
        QTest::newRow("off")
            << QByteArray("{\"SelectText\":\"0\",\"uuid\":\"{00000000-0000-0000-0000-000000000001}\"}")
            << false;
        QTest::newRow("other text")
            << QByteArray("{\"SelectText\":\"yes\",\"uuid\":\"{00000000-0000-0000-0000-000000000001}\"}")
            << false;
    }

    void window_selectTextBoxAtStart() {
        QFETCH(QByteArray, file);
        QFETCH(bool, checked);
        m_shell.reset();
        QVERIFY(FileAccess::writeAtomically(config::configFilePath(), file));
        config::getShared()->readConfig();
        m_shell = std::make_unique<ShellFixture>();
        QCOMPARE(checkBox(shell(), "checkBox")->isChecked(), checked);
        QCOMPARE(configBytes(), file);
    }

    void window_selectTextBoxWritesTheSettingAndClosesTheFloatingWindow() {
        QCheckBox* box = checkBox(shell(), "checkBox");
        box->setChecked(true);
        QVERIFY(config::getShared()->enableTextSelected());
        QVERIFY(configBytes().contains("\"SelectText\" : \"1\""));
        shell().window()->onTextSelect(QStringLiteral("hello"));
        QPointer<SelectResultWindow> floating = shell().window()->selectResultWindow();
        QVERIFY(floating);
        box->setChecked(false);
        QVERIFY(!shell().window()->selectResultWindow());
        QTRY_VERIFY(!floating);
        QVERIFY(configBytes().contains("\"SelectText\" : \"0\""));
    }

    void window_drawerButtons() {
        QTest::mouseClick(button(shell(), "btnTranslate"), Qt::LeftButton);
        QCOMPARE(shell().window()->currentIndex(), int(PageTranslation));
        auto* translation = shell().window()->findChild<TranslationPage*>(QStringLiteral("pageQueryResult"));
        QVERIFY(translation && translation->isVisible());
        showResultSide(QStringLiteral("hello"));
        edit()->deselect();
        QTest::mouseClick(button(shell(), "btnDictionary"), Qt::LeftButton);
        QCOMPARE(shell().window()->currentIndex(), int(PageDictionary));
        QCOMPARE(mainPage()->currentIndex(), 1);
        QCOMPARE(edit()->selectedText(), QStringLiteral("hello"));
    }

    void window_privacyPagesOpenInTheBrowser() {
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
        for (const char* name : {"lblPrivacy", "lblEUA"})
            QTest::mouseClick(shell().widget(name), Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QCOMPARE(recorder.opened.size(), 2);
        for (const QUrl& url : recorder.opened) {
            const StandInFixture::Reply reply = StandInFixture::get(url.toString());
            QCOMPARE(reply.status, 200);
            QVERIFY(reply.header("content-type").startsWith("text/html"));
            QVERIFY(reply.body.contains("Lexorin"));
        }
        QVERIFY(recorder.opened.at(0).path() != recorder.opened.at(1).path());
    }

    void window_privacyQuestion_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("accept");
        QTest::newRow("privacy, yes") << "chkPrivacy" << true;
        QTest::newRow("terms, yes") << "chkEUA" << true;
        QTest::newRow("privacy, no") << "chkPrivacy" << false;
        QTest::newRow("terms, no") << "chkEUA" << false;
    }

    void window_privacyQuestion() {
        QFETCH(QString, box);
        QFETCH(bool, accept);
        QSignalSpy quit(shell().window(), &Lexorin::lexorinQuit);
        QString question;
        onMessageBox([&question, accept](MsgBox* msgBox) {
            question = msgBox->findChild<QLabel*>(QStringLiteral("lblContent"))->text();
            QTest::mouseClick(boxButton(msgBox, accept ? "btnYes" : "btnNo"), Qt::LeftButton);
        });
        checkBox(shell(), box.toLatin1().constData())->setChecked(false);
        QCOMPARE(question, Resource::getSharedResource()->getString(QStringLiteral("privateWarning")));
        QCOMPARE(quit.count(), accept ? 0 : 1);
        QCOMPARE(shell().window()->isVisible(), accept);
        if (accept)
            QVERIFY(checkBox(shell(), "chkPrivacy")->isChecked() && checkBox(shell(), "chkEUA")->isChecked());
    }

    void window_keysOnTheResultSideGoToTheEdit_data() {
        QTest::addColumn<bool>("resultSide");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("edited");
        QTest::newRow("result side") << true << int(Qt::NoModifier) << "x";
        QTest::newRow("result side, shift") << true << int(Qt::ShiftModifier) << "hello";
        QTest::newRow("result side, control") << true << int(Qt::ControlModifier) << "hello";
        QTest::newRow("home side") << false << int(Qt::NoModifier) << "hello";
    }

    void window_keysOnTheResultSideGoToTheEdit() {
        QFETCH(bool, resultSide);
        QFETCH(int, modifiers);
        QFETCH(QString, edited);
        showResultSide(QStringLiteral("hello"));
        if (!resultSide)
            mainPage()->setCurrentIndex(0);
        int forwarded = 0;
        QObject context; // the window outlives this function; the connection must not
        connect(shell().window(), &Lexorin::lexorinKeyPress, &context,
                [&forwarded](QKeyEvent* e) { forwarded += e->key() == Qt::Key_X ? 1 : 0; });
        QTest::keyClick(shell().window(), Qt::Key_X, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(forwarded, resultSide && modifiers != Qt::ControlModifier ? 1 : 0);
        QCOMPARE(edit()->text(), edited);
    }

    void window_dragsWithTheLeftButton_data() {
        QTest::addColumn<bool>("messageBox");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("moves");
        QTest::newRow("main window, left") << false << int(Qt::LeftButton) << true;
        QTest::newRow("main window, right") << false << int(Qt::RightButton) << false;
        QTest::newRow("message box, left") << true << int(Qt::LeftButton) << true;
    }

    void window_dragsWithTheLeftButton() {
        QFETCH(bool, messageBox);
        QFETCH(int, button);
        QFETCH(bool, moves);
        QWidget* window = shell().window();
        if (messageBox) {
            MsgBox::getShared()->showBox(QStringLiteral("note"), QPoint(100, 100), 0);
            window = MsgBox::getShared();
        }
        const QPoint before = window->frameGeometry().topLeft();
        const QPoint grip(5, 5);
        auto send = [window](QEvent::Type type, QPoint local, Qt::MouseButton which, Qt::MouseButtons held) {
            QMouseEvent event(type, local, window->mapToGlobal(local), which, held, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &event);
        };
        const auto pressed = Qt::MouseButton(button);
        send(QEvent::MouseButtonPress, grip, pressed, pressed);
        send(QEvent::MouseMove, grip + QPoint(30, 20), Qt::NoButton, pressed);
        send(QEvent::MouseButtonRelease, grip + QPoint(30, 20), pressed, Qt::NoButton);
        send(QEvent::MouseMove, grip + QPoint(60, 60), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(window->frameGeometry().topLeft(), moves ? before + QPoint(30, 20) : before);
    }

    // Keys typed into the shown result's page.
    // Keys typed into the shown result's page: the view passes letters and digits on
    // (other keys go on through the window's own forwarding).
    void window_keysInAResultViewStartANewSearch_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<bool>("forwarded");
        QTest::addColumn<QString>("edited");
        const int a = Qt::Key_A;
        const int none = Qt::NoModifier;
        const int dictionary = PageDictionary;
        QTest::newRow("dictionary page") << dictionary << a << none << true << true << "a";
        QTest::newRow("digit") << dictionary << int(Qt::Key_7) << none << true << true << "7";
        QTest::newRow("shift") << dictionary << a << int(Qt::ShiftModifier) << true << true << "";
        QTest::newRow("alt") << dictionary << a << int(Qt::AltModifier) << true << true << "";
        QTest::newRow("control") << dictionary << a << int(Qt::ControlModifier) << true << false << "hello";
        QTest::newRow("no result page registered") << dictionary << a << none << false << false << "a";
        QTest::newRow("translation page") << int(PageTranslation) << a << none << true << false << "hello";
    }

    void window_keysInAResultViewStartANewSearch() {
        QFETCH(int, page);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, registered);
        QFETCH(bool, forwarded);
        QFETCH(QString, edited);
        mainPage()->switchToQueryResultPage(
            QStringLiteral("hello"), SampleResults::tabs(QStringLiteral("B"), QStringLiteral("hello")));
        shell().window()->switchToPage(EPages(page), false);
        auto* baseInfo = qobject_cast<QueryResultBaseInfo*>(resultPage()->tabWidget()->widget(0));
        QVERIFY(baseInfo);
        int passed = 0;
        QObject context; // the page outlives this function; the connection must not
        connect(baseInfo->webView(), &MainPageWebView::lexorinKeyPress, &context, [&passed] { ++passed; });
        if (!registered)
            globals()->m_pQueryResultPage = nullptr;
        QTest::keyClick(baseInfo->webView(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        globals()->m_pQueryResultPage = resultPage();
        QCOMPARE(passed, forwarded ? 1 : 0);
        QCOMPARE(edit()->text(), edited);
    }

    // --- Result routing ----------------------------------------------------------------

    void routing_data() {
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("pageAfter");
        for (int answer : {Offline, Online}) {
            const char* kind = answer == Offline ? "offline" : "online";
            QTest::addRow("flag 0, dictionary page, %s", kind) << 0 << 0 << answer << true << 0;
            QTest::addRow("flag 0, translation page, %s", kind) << 0 << 1 << answer << false << 1;
            QTest::addRow("flag 6, dictionary page, %s", kind) << 6 << 0 << answer << true << 0;
            QTest::addRow("flag 5, dictionary page, %s", kind) << 5 << 0 << answer << false << 0;
            QTest::addRow("flag 5, translation page, %s", kind) << 5 << 1 << answer << false << 1;
        }
        QTest::newRow("flag 6, translation page, offline") << 6 << 1 << int(Offline) << true << 0;
        QTest::newRow("flag 6, translation page, online") << 6 << 1 << int(Online) << true << 1;
    }

    void routing() {
        QFETCH(int, flag);
        QFETCH(int, page);
        QFETCH(int, answer);
        QFETCH(bool, shown);
        QFETCH(int, pageAfter);
        const QString word = QStringLiteral("hello");
        shell().window()->switchToPage(EPages(page), false);
        // The word is the search box's current one, as when it was just asked for.
        bar()->setQueryWordContent(word, false);
        shell().delegate()->switchToQueryResultPage(word, resultWithBaseInfo(word), flag,
                                                    SearchWordType(answer));
        QCOMPARE(shell().window()->currentIndex(), pageAfter);
        QCOMPARE(mainPage()->currentIndex(), shown ? 1 : 0);
        QCOMPARE(edit()->text(), shown ? word : QString());
        if (shown)
            QCOMPARE(resultPage()->stackWidgetCurrentIndex(), 0);
        QVERIFY(!shell().window()->selectResultWindow());
    }

    void routing_floatingResultsNeedTheirWindow() {
        Lexorin* window = shell().window();
        window->onTextSelect(QStringLiteral("hello"));
        DictionaryModel::getSharedModel()->abortReply(); // only the results below arrive
        SelectResultWindow* floating = window->selectResultWindow();
        QVERIFY(floating);
        QCOMPARE(floating->getQueryWord(), QStringLiteral("hello")); // the offline answer, inside the lookup
        QSignalSpy results(floating->getQueryResultWindow(), &QueryResultWindow::sendResultLoadFinished);
        QTRY_COMPARE(results.count(), 1);
        for (int flag : {1, 2, 4})
            shell().delegate()->switchToQueryResultPage(QStringLiteral("x"), {}, flag, SearchWordOnline);
        QCOMPARE(floating->getQueryWord(), QStringLiteral("hello"));
        shell().delegate()->switchToQueryResultPage(QStringLiteral("hello again"), {}, 5, SearchWordOnline);
        QCOMPARE(floating->getQueryWord(), QStringLiteral("hello again"));
        QTRY_COMPARE(results.count(), 2);
        QPointer<SelectResultWindow> closed = floating;
        floating->closeWindow();
        QTRY_VERIFY(!closed);
        shell().delegate()->switchToQueryResultPage(QStringLiteral("hello"), {}, 5, SearchWordOnline);
        QVERIFY(!window->selectResultWindow());
        QCOMPARE(mainPage()->currentIndex(), 0);
    }

    void routing_previewAlwaysComesToTheFront() {
        shell().window()->switchToPage(PageTranslation, false);
        DictionaryModel::getSharedModel()->fetchOnlyOfflineMeaningByWord(QStringLiteral("zzzz"), true);
        QCOMPARE(shell().window()->currentIndex(), int(PageDictionary));
        QCOMPARE(mainPage()->currentIndex(), 1);
        QCOMPARE(resultPage()->stackWidgetCurrentIndex(), 2);
        QCOMPARE(bar()->currentWord(), QStringLiteral("zzzz"));
        QCOMPARE(edit()->text(), QString());
    }

    void routing_searchShowsOfflineThenOnline() {
        m_server->clearRequests();
        holdNextLookup();
        shell().search(kHeldBackWord);
        QCOMPARE(mainPage()->currentIndex(), 1);
        QCOMPARE(resultPage()->stackWidgetCurrentIndex(), 1); // no offline dictionary knows it
        QVERIFY(releaseLookup());
        QCOMPARE(resultPage()->stackWidgetCurrentIndex(), 0);
        QCOMPARE(edit()->text(), kHeldBackWord);
        QCOMPARE(edit()->selectedText(), kHeldBackWord);
        // A lookup of an earlier test may still reach the stand-in: only this word counts.
        int asked = 0;
        for (const StandInRequest& request : m_server->requestsTo(kDictPath)) {
            if (request.param(QStringLiteral("word")) != kHeldBackWord)
                continue;
            ++asked;
            QVERIFY(request.param(QStringLiteral("list")).startsWith(QLatin1String("1,2,3")));
        }
        QCOMPARE(asked, 1);
    }

    // The stand-in has no entry for most words the offline dictionaries know: its answer
    // leaves a page that found the word, and replaces any other.
    void routing_noOnlineEntryKeepsAFoundOfflinePage_data() {
        QTest::addColumn<bool>("floating");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("shown");
        for (bool floating : {false, true}) {
            const char* window = floating ? "floating window" : "main window";
            QTest::addRow("%s, offline only", window) << floating << "apple" << true << "苹果树";
            QTest::addRow("%s, offline only, Chinese", window) << floating << "苹果" << true << "apple";
            QTest::addRow("%s, offline and online", window) << floating << "hello" << true << "哈罗";
            QTest::addRow("%s, neither", window) << floating << "qwertyzz" << false << "很抱歉，找不到该内容";
        }
    }

    void routing_noOnlineEntryKeepsAFoundOfflinePage() {
        QFETCH(bool, floating);
        QFETCH(QString, word);
        QFETCH(bool, found);
        QFETCH(QString, shown);
        QSignalSpy online(DictionaryModel::getSharedModel(), &DictionaryModel::onlineMeaningFetched);
        if (floating) {
            shell().window()->onTextSelect(word);
            // The mouse rests in the window, which so stays open however slow the answer.
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(shell().window()->selectResultWindow(), &enter);
        } else {
            edit()->setText(word);
            QTest::keyClick(edit(), Qt::Key_Return);
        }
        QVERIFY(online.wait(5000));
        QCOMPARE(online.last().first().toString(), word);
        QTRY_VERIFY2(shownText(floating).contains(shown), qPrintable(shownText(floating)));
        if (found) {
            QVERIFY(!shownText(floating).contains(QStringLiteral("很抱歉")));
            if (!floating)
                QCOMPARE(resultPage()->stackWidgetCurrentIndex(), int(QueryResultPage::TabsPage));
        } else if (!floating) {
            // The online answer's page, with the words the service offers instead.
            QVERIFY(resultPage()->suggestions().value(0).startsWith(QLatin1String("hello")));
        }
    }

    // A lookup answered offline and then by the service shows its word twice and writes it
    // into the history once; a font-size refresh writes nothing.
    void routing_aLookupEntersTheHistoryOnce() {
        QueryHistoryDatabase* history = QueryHistoryDatabase::getSharedDatabase();
        QVERIFY(history->deleteALLHistory());
        MessageLog log({QStringLiteral("lexorin.storage")});
        QSignalSpy online(DictionaryModel::getSharedModel(), &DictionaryModel::onlineMeaningFetched);
        edit()->setText(QStringLiteral("hello"));
        QTest::keyClick(edit(), Qt::Key_Return);
        QVERIFY(online.wait(5000));
        QTRY_VERIFY(shownText(false).contains(QStringLiteral("哈罗")));
        resultPage()->refreshResultPage(0);
        QVERIFY(EventTurn::finish());
        QCOMPARE(log.messages().filter(QStringLiteral("history file replaced")).size(), 1);
        QCOMPARE(history->loadQueryHistory().size(), 1);
        QCOMPARE(history->loadQueryHistory().first().word, QStringLiteral("hello"));
    }

    void routing_lateAnswers_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("shown");
        QTest::newRow("user waits") << "" << true;
        QTest::newRow("user typed on") << "pat" << false;
        QTest::newRow("user cleared the edit") << "clear" << false;
    }

    void routing_lateAnswers() {
        QFETCH(QString, meanwhile);
        QFETCH(bool, shown);
        holdNextLookup();
        shell().search(kHeldBackWord);
        QCOMPARE(bar()->currentWord(), kHeldBackWord);
        if (meanwhile == QLatin1String("clear")) {
            edit()->clear();
        } else if (!meanwhile.isEmpty()) {
            QTest::keyClicks(edit(), meanwhile);
            QTRY_COMPARE(resultPage()->stackWidgetCurrentIndex(), 2);
        }
        const QString edited = edit()->text();
        const int side = mainPage()->currentIndex();
        QVERIFY(releaseLookup());
        if (shown) {
            QCOMPARE(resultPage()->stackWidgetCurrentIndex(), 0);
            QCOMPARE(edit()->text(), kHeldBackWord);
            return;
        }
        QCOMPARE(edit()->text(), edited);
        QCOMPARE(mainPage()->currentIndex(), side);
        if (side == 1)
            QCOMPARE(resultPage()->stackWidgetCurrentIndex(), 2);
    }

    // --- The search box ----------------------------------------------------------------

    void searchBox_fastTypingPreviewsTheFinalTextOnce() {
        QSignalSpy previews(DictionaryModel::getSharedModel(), &DictionaryModel::onlyLocalMeaningFetched);
        QTest::keyClicks(edit(), QStringLiteral("hello"));
        QTRY_COMPARE(previews.count(), 1);
        QVERIFY(previewsSettled());
        QCOMPARE(previews.count(), 1);
        QCOMPARE(previews.first().first().toString(), QStringLiteral("hello"));
        QCOMPARE(mainPage()->currentIndex(), 1);
        QCOMPARE(edit()->text(), QStringLiteral("hello"));
    }

    void searchBox_blanksShowOnlyTheClearButton() {
        QSignalSpy previews(DictionaryModel::getSharedModel(), &DictionaryModel::onlyLocalMeaningFetched);
        QTest::keyClicks(edit(), QStringLiteral("   "));
        QVERIFY(previewsSettled());
        QCOMPARE(previews.count(), 0);
        QVERIFY(button(shell(), "btnClear")->isVisible());
        QCOMPARE(mainPage()->currentIndex(), 0);
    }

    void searchBox_clearingReturnsHome() {
        QTest::keyClicks(edit(), QStringLiteral("hello"));
        QTRY_COMPARE(mainPage()->currentIndex(), 1);
        QTest::mouseClick(button(shell(), "btnClear"), Qt::LeftButton);
        QCOMPARE(edit()->text(), QString());
        QCOMPARE(mainPage()->currentIndex(), 0);
        QVERIFY(!button(shell(), "btnClear")->isVisible());
        QCOMPARE(bar()->currentWord(), QString());
    }

    void searchBox_enterRightAfterTypingShowsNoPreview() {
        QSignalSpy previews(DictionaryModel::getSharedModel(), &DictionaryModel::onlyLocalMeaningFetched);
        holdNextLookup();
        shell().search(kHeldBackWord);
        QCOMPARE(resultPage()->stackWidgetCurrentIndex(), 1);
        QVERIFY(releaseLookup());
        QVERIFY(previewsSettled());
        QCOMPARE(previews.count(), 0);
        QCOMPARE(resultPage()->stackWidgetCurrentIndex(), 0);
    }

    void searchBox_enterOnAnEmptyEditDoesNothing() {
        m_server->clearRequests();
        QSignalSpy lookups(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched);
        QTest::keyClick(edit(), Qt::Key_Return);
        QTest::keyClicks(edit(), QStringLiteral("  "));
        QTest::keyClick(edit(), Qt::Key_Return);
        QVERIFY(previewsSettled());
        QCOMPARE(lookups.count(), 0);
        QCOMPARE(bar()->history().size(), 0);
        QCOMPARE(m_server->hitCount(kDictPath), 0);
    }

    void searchBox_history_data() {
        QTest::addColumn<QStringList>("steps"); // words to search; "<" back, ">" next
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("next");
        QTest::newRow("same word twice")
            << QStringList{"a", "a"} << QStringList{"a"} << 0 << "a" << true << false;
        QTest::newRow("back twice, new word") << QStringList{"a", "b", "c", "<", "<", "d"}
                                              << QStringList{"a", "d"} << 1 << "d" << true << false;
        QTest::newRow("back twice, the last word again")
            << QStringList{"a", "b", "c", "<", "<", "c"} << QStringList{"a", "c"} << 1 << "c" << true
            << false;
        QTest::newRow("back to the shown word")
            << QStringList{"a", "b", "<", "a"} << QStringList{"a", "b"} << 0 << "a" << true << true;
        QTest::newRow("back, then next to the end")
            << QStringList{"a", "b", "<", ">"} << QStringList{"a", "b"} << 1 << "b" << true << false;
        QTest::newRow("back from the first entry")
            << QStringList{"a", "<"} << QStringList{"a"} << -1 << "" << false << true;
        QTest::newRow("back below the first entry")
            << QStringList{"a", "<", "<"} << QStringList{"a"} << -1 << "" << false << true;
    }

    void searchBox_history() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, history);
        QFETCH(int, index);
        QFETCH(QString, edited);
        QFETCH(bool, back);
        QFETCH(bool, next);
        for (const QString& step : steps) {
            if (step == QLatin1String("<"))
                QTest::mouseClick(button(shell(), "btnBack"), Qt::LeftButton);
            else if (step == QLatin1String(">"))
                QTest::mouseClick(button(shell(), "btnNext"), Qt::LeftButton);
            else
                shell().search(step);
        }
        QCOMPARE(QStringList(bar()->history().toList()), history);
        QCOMPARE(bar()->historyIndex(), index);
        QCOMPARE(edit()->text(), edited);
        QCOMPARE(button(shell(), "btnBack")->isEnabled(), back);
        QCOMPARE(button(shell(), "btnNext")->isEnabled(), next);
        QCOMPARE(mainPage()->currentIndex(), edited.isEmpty() ? 0 : 1);
    }

    void searchBox_nextAfterTheFixedHistory() {
        for (const char* word : {"a", "b", "c"})
            shell().search(QLatin1String(word));
        QTest::mouseClick(button(shell(), "btnBack"), Qt::LeftButton);
        QTest::mouseClick(button(shell(), "btnBack"), Qt::LeftButton);
        shell().search(QStringLiteral("c"));
        QTest::mouseClick(button(shell(), "btnBack"), Qt::LeftButton);
        QCOMPARE(edit()->text(), QStringLiteral("a"));
        QTest::mouseClick(button(shell(), "btnNext"), Qt::LeftButton);
        QCOMPARE(edit()->text(), QStringLiteral("c"));
    }

    void searchBox_editKeys_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("after");
        QTest::newRow("escape") << "hello" << false << int(Qt::Key_Escape) << 0 << "";
        QTest::newRow("space over the whole text") << "hello" << true << int(Qt::Key_Space) << 0 << "";
        QTest::newRow("space at the end") << "hello" << false << int(Qt::Key_Space) << 0 << "hello ";
        QTest::newRow("alt and a letter")
            << "hello" << false << int(Qt::Key_A) << int(Qt::AltModifier) << "hello";
        QTest::newRow("a letter") << "hello" << false << int(Qt::Key_A) << 0 << "helloa";
    }

    void searchBox_editKeys() {
        QFETCH(QString, text);
        QFETCH(bool, selectAll);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, after);
        edit()->setFocus();
        QTest::keyClicks(edit(), text);
        if (selectAll)
            edit()->selectAll();
        QTest::keyClick(edit(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(edit()->text(), after);
        if (after.isEmpty())
            QCOMPARE(mainPage()->currentIndex(), 0);
    }

    void searchBox_arrowKeysGoToTheDropDown() {
        QSignalSpy up(edit(), &LineEdit::keyUpPress);
        QSignalSpy down(edit(), &LineEdit::keyDownPress);
        // No drop-down yet: the offline index lacks the text and the answer is on its way.
        QTest::keyClicks(edit(), QStringLiteral("xyzzy"));
        edit()->setCursorPosition(2);
        QTest::keyClick(edit(), Qt::Key_Up);
        QTest::keyClick(edit(), Qt::Key_Down);
        QCOMPARE(up.count(), 1);
        QCOMPARE(down.count(), 1);
        QCOMPARE(edit()->cursorPosition(), 2);
    }

    // --- The application object --------------------------------------------------------

    void notify_pressesOutsideCloseTheDropDown() {
        QueryHistoryDatabase::getSharedDatabase()->insertInToDataBase(QStringLiteral("hello"),
                                                                      QStringLiteral("x"));
        QTest::mouseClick(button(shell(), "btnHistory"), Qt::LeftButton);
        QueryHistoryDlg* dropDown = bar()->historyDropDown();
        QVERIFY(dropDown && dropDown->isVisible());
        QVERIFY(!dropDown->words().isEmpty());
        // Inside the drop-down but on none of its rows: it stays, and nothing is chosen.
        QSignalSpy lookups(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched);
        const QPoint inside(dropDown->width() / 2, dropDown->height() / 2);
        QCursor::setPos(dropDown->mapToGlobal(inside));
        QTest::mousePress(dropDown, Qt::LeftButton, {}, inside);
        QTest::mouseRelease(dropDown, Qt::LeftButton, {}, inside);
        QVERIFY(dropDown->isVisible());
        QCOMPARE(lookups.count(), 0);
        const QPoint onEdit = edit()->rect().center();
        QCursor::setPos(edit()->mapToGlobal(onEdit));
        QTest::mousePress(edit(), Qt::LeftButton, {}, onEdit);
        QTest::mouseRelease(edit(), Qt::LeftButton, {}, onEdit);
        QVERIFY(!dropDown->isVisible());
    }

    // After lookups the glyphs go with Qt's fonts once the user pauses, while they read; the
    // window and a drop-down opened then are drawn with fonts made again.
    void window_drawsAgainAfterTheGlyphsWent() {
        MessageLog log({QStringLiteral("lexorin.page")});
        for (const char* word : {"word0", "word1"}) {
            shell().search(QLatin1String(word));
            QVERIFY(waitForOnlineEnd());
        }
        QVERIFY(QTest::qWaitFor([&log] { return log.contains(QStringLiteral("glyphs dropped")); }, 10000));
        QueryHistoryDatabase::getSharedDatabase()->insertInToDataBase(QStringLiteral("hello"),
                                                                      QStringLiteral("你好"));
        QTest::mouseClick(button(shell(), "btnHistory"), Qt::LeftButton);
        QueryHistoryDlg* dropDown = bar()->historyDropDown();
        QVERIFY(dropDown && dropDown->isVisible());
        QVERIFY2(TextInk::darkPixels(dropDown->grab().toImage()) > 20,
                 "the drop-down after the fonts went shows no text");
        QTest::keyClick(edit(), Qt::Key_Escape);
    }

    void notify_aThrowingHandlerLeavesTheProgramRunning_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("logged");
        QTest::newRow("std::exception") << 0 << "disk on fire";
        QTest::newRow("Json::LogicError") << 1 << "wrong type";
        QTest::newRow("int") << 2 << "no standard type";
    }

    void notify_aThrowingHandlerLeavesTheProgramRunning() {
        QFETCH(int, kind);
        QFETCH(QString, logged);
        Thrower thrower;
        thrower.action = [kind] {
            if (kind == 0)
                throw std::runtime_error("disk on fire");
            if (kind == 1)
                throw Json::LogicError("wrong type");
            throw 7;
        };
        MessageLog log;
        QEvent sent(QEvent::User);
        QVERIFY(QCoreApplication::sendEvent(&thrower, &sent));
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QTRY_COMPARE(thrower.delivered, 2);
        QCOMPARE(log.messages().filter(logged).size(), 2);
        thrower.action = nullptr;
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QTRY_COMPARE(thrower.delivered, 3);
        shell().search(QStringLiteral("hello"));
        QCOMPARE(mainPage()->currentIndex(), 1);
    }

    // --- The message box ---------------------------------------------------------------

    void msgBox_placesNotes_data() {
        QTest::addColumn<int>("corner");
        QTest::newRow("centre") << -1;
        QTest::newRow("top-left") << 0;
        QTest::newRow("top-right") << 1;
        QTest::newRow("bottom-left") << 2;
        QTest::newRow("bottom-right") << 3;
    }

    void msgBox_placesNotes() {
        QFETCH(int, corner);
        MsgBox* box = MsgBox::getShared();
        const QPoint pos(400, 300);
        box->showBox(QStringLiteral("note"), pos, corner);
        QVERIFY(box->isVisible());
        const QRect shown = box->geometry();
        QCOMPARE(shown.size(), QSize(322, 202));
        Lexorin* window = shell().window();
        const QPoint centre = window->mapToGlobal(QPoint(0, 0)) + window->rect().center() + QPoint(70, 0);
        const QPoint expected[] = {shown.topLeft(), shown.topRight(), shown.bottomLeft(),
                                   shown.bottomRight()};
        if (corner < 0)
            QCOMPARE(shown.center(), centre);
        else
            QCOMPARE(expected[corner], pos);
        QCOMPARE(boxButton(box, "btnNo")->text(), QStringLiteral("取消"));
    }

    // Pages ask for notes by signal; the window shows them in the message box.
    void msgBox_showsThePagesNotes_data() {
        QTest::addColumn<int>("page"); // 0 the daily sentence card, 1 and 2 the translation page
        QTest::newRow("home note") << 0;
        QTest::newRow("translation note") << 1;
        QTest::newRow("translation tip") << 2;
    }
    void msgBox_showsThePagesNotes() {
        QFETCH(int, page);
        MsgBox* box = MsgBox::getShared();
        box->hide();
        const QString note = QStringLiteral("note %1").arg(page);
        if (page == 0) {
            emit mainPage()->homePage()->dailySentence()->noteAsked(note);
        } else {
            TranslationFunctionPage* translation = shell().window()->GetTranslationPage()->functionPage();
            if (page == 1)
                emit translation->noteAsked(note);
            else
                emit translation->tipAsked(note);
        }
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("lblContent"))->text(), note);
        box->hide();
    }

    void msgBox_notesCloseAfterTwoSeconds() {
        MsgBox* box = MsgBox::getShared();
        QElapsedTimer clock;
        clock.start();
        box->showBox(QStringLiteral("note"), QPoint(), -1);
        QVERIFY(box->isVisible());
        const QList<QTimer*> timers = box->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(std::any_of(timers.begin(), timers.end(), [](QTimer* timer) {
            return timer->isActive() && timer->interval() == MsgBox::kAutoCloseMs;
        }));
        QTRY_VERIFY_WITH_TIMEOUT(!box->isVisible(), 3000);
        QVERIFY(clock.elapsed() >= 1900);
        box->aboutMsgBox(QStringLiteral("about"), AboutMsgBoxSuccess);
        QVERIFY(!box->isVisible());
        QTRY_VERIFY(box->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!box->isVisible(), 3000);
    }

    void msgBox_aboutNoteWithAnUnknownTypeKeepsTheIcon() {
        MsgBox* box = MsgBox::getShared();
        QLabel* icon = box->findChild<QLabel*>(QStringLiteral("labelImage"));
        box->aboutMsgBox(QStringLiteral("failed"), AboutMsgBoxFailed);
        QVERIFY(icon->styleSheet().contains(QLatin1String("msgbox_failed.png")));
        box->aboutMsgBox(QStringLiteral("five"), AboutMsgBoxType(5));
        QVERIFY(icon->styleSheet().contains(QLatin1String("msgbox_failed.png")));
        box->closeMsgBox();
    }

    void msgBox_questions_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("result");
        QTest::newRow("return") << "return" << true;
        QTest::newRow("enter") << "enter" << true;
        QTest::newRow("escape") << "escape" << false;
        QTest::newRow("yes") << "btnYes" << true;
        QTest::newRow("no") << "btnNo" << false;
        QTest::newRow("close") << "btnClose" << false;
    }

    void msgBox_questions() {
        QFETCH(QString, answer);
        QFETCH(bool, result);
        bool buttonsShown = false;
        onMessageBox([answer, &buttonsShown](MsgBox* box) {
            buttonsShown = boxButton(box, "btnYes")->isVisible() && boxButton(box, "btnNo")->isVisible();
            if (answer == QLatin1String("return"))
                QTest::keyClick(box, Qt::Key_Return);
            else if (answer == QLatin1String("enter"))
                QTest::keyClick(box, Qt::Key_Enter);
            else if (answer == QLatin1String("escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else
                QTest::mouseClick(boxButton(box, answer.toLatin1().constData()), Qt::LeftButton);
        });
        QCOMPARE(MsgBox::getShared()->selectMsgBox(QStringLiteral("提示"), QStringLiteral("question")),
                 result);
        QVERIFY(buttonsShown);
        QVERIFY(!MsgBox::getShared()->isQuestionOpen());
    }

    void msgBox_notesLeaveAnOpenQuestionAlone_data() {
        QTest::addColumn<QString>("note");
        QTest::newRow("showBox") << "showBox";
        QTest::newRow("aboutMsgBox") << "aboutMsgBox";
        QTest::newRow("showExportWordBookBox") << "showExportWordBookBox";
    }

    void msgBox_notesLeaveAnOpenQuestionAlone() {
        QFETCH(QString, note);
        bool stillAsking = false;
        onMessageBox([note](MsgBox* box) {
            if (note == QLatin1String("aboutMsgBox"))
                box->aboutMsgBox(QStringLiteral("note"), AboutMsgBoxTips);
            else if (note == QLatin1String("showBox"))
                box->showBox(QStringLiteral("note"), QPoint(), -1);
            else
                box->showExportWordBookBox(QStringLiteral("note"), QPoint(), -1);
        });
        onMessageBox(
            [&stillAsking](MsgBox* box) {
                stillAsking = box->isVisible() && boxButton(box, "btnYes")->isVisible() &&
                              box->findChild<QLabel*>(QStringLiteral("lblContent"))->text() ==
                                  QLatin1String("question");
                QTest::keyClick(box, Qt::Key_Escape);
            },
            2600);
        QVERIFY(!MsgBox::getShared()->selectMsgBox(QStringLiteral("提示"), QStringLiteral("question")));
        QVERIFY(stillAsking);
    }

    // Every variant starts from the box's defaults, whatever came before it: here the
    // sign-out question and the export note, which both relabel its buttons.
    void msgBox_variants_data() {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("noText");
        QTest::addColumn<bool>("exportLook");
        QTest::addColumn<QString>("yesText");
        const QStringList note{"widgetImage", "lblContent"};
        const QStringList question{"widgetTitle",  "lblTitle", "btnClose", "lblContent",
                                   "widgetButton", "btnNo",    "btnYes"};
        const QStringList nameEntry{"widgetTitle",  "lblTitle",     "btnClose", "lblContent", "widget",
                                    "wordbookName", "widgetButton", "btnNo",    "btnYes"};
        const QString tips = QStringLiteral("提示");
        const QString named = QStringLiteral("新建单词本");
        QTest::newRow("showBox") << "showBox" << note << ""
                                 << "content"
                                 << "取消" << false << "";
        QTest::newRow("aboutMsgBox") << "aboutMsgBox" << note << ""
                                     << "content"
                                     << "取消" << false << "";
        QTest::newRow("selectMsgBox") << "selectMsgBox" << question << named << "content"
                                      << "取消" << false << "确认";
        QTest::newRow("showDeleteWordBook")
            << "showDeleteWordBook" << question << tips << "确定删除该单词本吗？"
            << "取消" << false << "确认";
        QTest::newRow("showClearWordBook")
            << "showClearWordBook" << question << tips << "确定清空该单词本吗？"
            << "取消" << false << "确认";
        QTest::newRow("logoutConfirm") << "logoutConfirm" << question << tips << "确定退出当前账号吗？"
                                       << "取消" << false << "退出";
        QTest::newRow("showExportWordBookBox")
            << "showExportWordBookBox" << QStringList{"lblContent", "widgetButton", "btnNo"} << ""
            << "content"
            << "点击取消" << true << "";
        for (const char* variant : {"wordBookMsgBox", "getText", "getWordbookName"})
            QTest::newRow(variant) << variant << nameEntry << named << "content"
                                   << "取消" << false << "确认";
    }

    void msgBox_variants() {
        QFETCH(QString, variant);
        QFETCH(QStringList, parts);
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(QString, noText);
        QFETCH(bool, exportLook);
        QFETCH(QString, yesText);
        MsgBox* box = MsgBox::getShared();
        runBoxVariant(box, QStringLiteral("logoutConfirm"));
        runBoxVariant(box, QStringLiteral("showExportWordBookBox"));
        const BoxLook look = runBoxVariant(box, variant);
        box->hide();
        QVERIFY(look.shown);
        QCOMPARE(look.parts, parts);
        QCOMPARE(look.size, QSize(322, 202));
        if (!title.isEmpty())
            QCOMPARE(look.title, title);
        QCOMPARE(look.content, content);
        QCOMPARE(look.noText, noText);
        QCOMPARE(look.noStyle, exportLook ? BTNNOEXPORTSTYLE : BTNNODEFAULT_STYLE);
        if (parts.contains(QLatin1String("btnNo")))
            QCOMPARE(look.noColour, QColor(exportLook ? "#f8f8f8" : "#767676"));
        if (!yesText.isEmpty())
            QCOMPARE(look.yesText, yesText);
    }

    void msgBox_wordBookNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("effective");
        QTest::newRow("Chinese, letters, digit, underscore") << "生词本_1" << true;
        QTest::newRow("the last ideograph") << QString(QChar(0x9fff)) << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("space") << "a b" << false;
        QTest::newRow("punctuation") << "x!" << false;
        QTest::newRow("colon") << "a:b" << false;
        QTest::newRow("ideographic zero") << QString(QChar(0x3007)) << false;
        QTest::newRow("full-width letter") << QString(QChar(0xff41)) << false;
        QTest::newRow("twenty characters") << QString(20, QChar(0x5b57)) << true;
        QTest::newRow("twenty-one characters") << QString(21, QLatin1Char('a')) << false;
    }

    void msgBox_wordBookNames() {
        QFETCH(QString, name);
        QFETCH(bool, effective);
        QCOMPARE(MsgBox::isNameEffective(name), effective);
    }

    // The entry opens empty with the placeholder and the typing in its field.
    void msgBox_nameEntry_data() {
        QTest::addColumn<bool>("nameOnly");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("result");
        QTest::newRow("name, return") << true << "生词本_1"
                                      << "return"
                                      << "生词本_1";
        QTest::newRow("name, enter") << true << "生词本_1"
                                     << "enter"
                                     << "生词本_1";
        QTest::newRow("name, yes") << true << "生词本_1"
                                   << "btnYes"
                                   << "生词本_1";
        QTest::newRow("name, escape") << true << "生词本_1"
                                      << "escape"
                                      << "";
        QTest::newRow("name, no") << true << "生词本_1"
                                  << "btnNo"
                                  << "";
        QTest::newRow("name, close") << true << "生词本_1"
                                     << "btnClose"
                                     << "";
        QTest::newRow("text, return") << false << "a b!"
                                      << "return"
                                      << "a b!";
        QTest::newRow("text, escape") << false << "a b!"
                                      << "escape"
                                      << "";
    }

    void msgBox_nameEntry() {
        QFETCH(bool, nameOnly);
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(QString, result);
        MsgBox* box = MsgBox::getShared();
        nameField(box)->setText(QStringLiteral("left over"));
        bool readyToType = false;
        QTimer::singleShot(0, box, [box, typed, answer, &readyToType] {
            QLineEdit* field = nameField(box);
            readyToType = field->text().isEmpty() &&
                          field->placeholderText() == QLatin1String("placeholder") &&
                          box->focusWidget() == field;
            typeInto(field, typed);
            if (answer == QLatin1String("return"))
                QTest::keyClick(field, Qt::Key_Return);
            else if (answer == QLatin1String("enter"))
                QTest::keyClick(field, Qt::Key_Enter);
            else if (answer == QLatin1String("escape"))
                QTest::keyClick(field, Qt::Key_Escape);
            else
                QTest::mouseClick(boxButton(box, answer.toLatin1().constData()), Qt::LeftButton);
        });
        const QString title = QStringLiteral("新建单词本");
        const QString got = nameOnly ? box->getWordbookName(title, QString(), QStringLiteral("placeholder"))
                                     : box->getText(title, QString(), QStringLiteral("placeholder"));
        QCOMPARE(got, result);
        QVERIFY(readyToType);
        QVERIFY(!box->isVisible());
        QVERIFY(!box->isQuestionOpen());
    }

    // A refused name keeps the entry open with the naming rule until the name will do.
    void msgBox_nameEntryRefusesABadName() {
        MsgBox* box = MsgBox::getShared();
        QStringList shownAfterRefusal;
        QTimer::singleShot(0, box, [box, &shownAfterRefusal] {
            QLineEdit* field = nameField(box);
            for (const QString& bad : {QStringLiteral("a b"), QStringLiteral("x!")}) {
                field->clear();
                typeInto(field, bad);
                QTest::keyClick(field, Qt::Key_Return);
                if (box->isVisible() && box->isQuestionOpen())
                    shownAfterRefusal << boxText(box, "lblContent");
            }
            field->clear();
            typeInto(field, QStringLiteral("生词本"));
            QTest::mouseClick(boxButton(box, "btnYes"), Qt::LeftButton);
        });
        QCOMPARE(box->getWordbookName(QStringLiteral("新建单词本"), QStringLiteral("name it"), QString()),
                 QStringLiteral("生词本"));
        const QString rule = Resource::getSharedResource()->getString(QStringLiteral("wordbook_name_rule"));
        QCOMPARE(shownAfterRefusal, QStringList({rule, rule}));
    }

    // The export note stays until it is closed or cancelled; closing it leaves alone
    // whatever has replaced it.
    void msgBox_exportNote() {
        MsgBox* box = MsgBox::getShared();
        box->showBox(QStringLiteral("note"), QPoint(), -1);
        box->showExportWordBookBox(QStringLiteral("exporting"), QPoint(300, 300), 3);
        QVERIFY(box->isVisible());
        QCOMPARE(box->geometry().bottomRight(), QPoint(300, 300));
        for (QTimer* timer : box->findChildren<QTimer*>())
            QVERIFY2(!timer->isActive(), "a timer would close the export note");
        QSignalSpy accepted(box, &QDialog::accepted);
        QSignalSpy rejected(box, &QDialog::rejected);
        QTest::mouseClick(boxButton(box, "btnNo"), Qt::LeftButton);
        QVERIFY(!box->isVisible());
        QCOMPARE(rejected.count(), 1);

        box->showExportWordBookBox(QStringLiteral("exporting"), QPoint(300, 300), 3);
        box->closeExportWordBookBox();
        QVERIFY(!box->isVisible());
        QCOMPARE(accepted.count(), 1);

        box->showExportWordBookBox(QStringLiteral("exporting"), QPoint(300, 300), 3);
        box->showBox(QStringLiteral("note"), QPoint(), -1);
        box->closeExportWordBookBox();
        QVERIFY(box->isVisible());
        box->closeMsgBox();

        box->showExportWordBookBox(QStringLiteral("exporting"), QPoint(300, 300), 3);
        bool stillAsking = false;
        QTimer::singleShot(0, box, [box, &stillAsking] {
            box->closeExportWordBookBox();
            stillAsking = box->isVisible() && box->isQuestionOpen();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QVERIFY(!box->selectMsgBox(QStringLiteral("提示"), QStringLiteral("question")));
        QVERIFY(stillAsking);
    }

    // Slots named after an object of the form that has none would be reported when the
    // form connects its slots.
    void forms_slotsByNameFindTheirObjects() {
        MessageLog log;
        MsgBox::releaseShared();
        QVERIFY(MsgBox::getShared());
        TranslationFunctionPage page;
        QVERIFY2(!log.contains(QStringLiteral("connectSlotsByName")), qPrintable(log.messages().join('\n')));
    }

    // --- The result page -----------------------------------------------------------------

    // A refresh asks again for the word shown and reopens the tab that was current.
    void resultPage_refreshReopensTheSavedTab() {
        const QString word = QStringLiteral("abandon");
        mainPage()->switchToQueryResultPage(word, SampleResults::tabs(QStringLiteral("BOCE"), word));
        resultPage()->tabWidget()->setCurrentIndex(2);
        QSignalSpy local(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched);
        resultPage()->refreshResult();
        QCOMPARE(local.count(), 1);
        QCOMPARE(local.first().first().toString(), word);
        // The sample data's offline answer has all four kinds.
        QCOMPARE(resultPage()->tabWidget()->count(), 4);
        QCOMPARE(resultPage()->tabWidget()->tabText(2), SampleResults::titles(QStringLiteral("C")).first());
        QCOMPARE(resultPage()->currentIndex(), 2);
        auto* collins = qobject_cast<QueryResultCollins*>(resultPage()->tabWidget()->widget(2));
        QVERIFY(collins);
        QCOMPARE(collins->renderings(), 1);
    }

    void resultPage_refreshOnlyOnTheResultSide_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("side");
        QTest::newRow("home side") << int(PageDictionary) << 0;
        QTest::newRow("translation page") << int(PageTranslation) << 1;
    }

    void resultPage_refreshOnlyOnTheResultSide() {
        QFETCH(int, page);
        QFETCH(int, side);
        mainPage()->switchToQueryResultPage(QStringLiteral("abandon"),
                                            SampleResults::tabs(QStringLiteral("BC")));
        mainPage()->setCurrentIndex(side);
        shell().window()->switchToPage(EPages(page), false);
        QSignalSpy local(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched);
        resultPage()->refreshResult();
        QCOMPARE(local.count(), 0);
    }

    // A word clicked in a page looks it up; its result replaces that page while the
    // page's own script is still running.
    void resultPage_wordClickReplacesThePageRunningIt() {
        DictionaryVector result = SampleResults::richWord(QStringLiteral("abandon"));
        result.first().staticCast<DictionaryModelBaseInfo>()->setDone({QStringLiteral("hello")});
        mainPage()->switchToQueryResultPage(QStringLiteral("abandon"), result);
        QPointer<QueryResultBaseInfo> clicked =
            qobject_cast<QueryResultBaseInfo*>(resultPage()->tabWidget()->widget(0));
        QVERIFY(clicked);
        QWebFrame* frame = clicked->webView()->page()->mainFrame();
        QTRY_VERIFY(!frame->findFirstElement(QStringLiteral(".group_inf .word_meaning + span")).isNull());
        frame->findFirstElement(QStringLiteral(".group_inf .word_meaning + span"))
            .evaluateJavaScript(QStringLiteral("this.click(); window.after = 'ran on';"));
        QCOMPARE(frame->evaluateJavaScript(QStringLiteral("window.after")).toString(),
                 QStringLiteral("ran on"));
        QCOMPARE(edit()->text(), QStringLiteral("hello"));
        QVERIFY(resultPage()->tabWidget()->widget(0) != clicked.data());
        QCOMPARE(resultPage()->word(), QStringLiteral("hello"));
        QTRY_VERIFY(!clicked);
    }

    // A word offered on the suggestion page that no dictionary knows either: the
    // suggestion page is drawn again under the script that asked for it.
    void resultPage_suggestionClickRedrawsItsOwnPage() {
        auto unknown = QSharedPointer<DictionaryModelBaseInfo>::create();
        unknown->setTranslateType(DictionaryModelBaseInfo::TranslateNoEntry);
        unknown->setSuggestion({QStringLiteral("zzunknown")});
        MainPageWebView* view = resultPage()->suggestionView();
        QSignalSpy loaded(view, &QWebView::loadFinished);
        mainPage()->switchToQueryResultPage(QStringLiteral("zzunknwn"), {unknown});
        QTRY_VERIFY(!loaded.isEmpty());
        loaded.clear();
        view->page()
            ->mainFrame()
            ->findFirstElement(QStringLiteral(".suggestionItem"))
            .evaluateJavaScript(QStringLiteral("this.click()"));
        QCOMPARE(edit()->text(), QStringLiteral("zzunknown"));
        QCOMPARE(resultPage()->stackWidgetCurrentIndex(), int(QueryResultPage::SuggestionPage));
        QTRY_VERIFY(!loaded.isEmpty());
        QVERIFY(view->page()->mainFrame()->findFirstElement(QStringLiteral(".suggestionGroup")).isNull());
    }

    // --- The registry ------------------------------------------------------------------

    void registry_objectsEnterWhileTheyLive() {
        m_shell.reset();
        QVERIFY(!globals()->m_pMainPage && !globals()->m_pHomePage && !globals()->m_pQueryResultPage &&
                !globals()->m_pAppDelegate && !globals()->m_pMainWindow);
        auto* window = new Lexorin(nullptr);
        auto* delegate = new LexorinAppDelegate();
        MainPage* page = window->GetMainPage();
        QCOMPARE(globals()->m_pMainWindow, window);
        QCOMPARE(globals()->m_pMainPage, page);
        QCOMPARE(globals()->m_pHomePage, page->homePage());
        QCOMPARE(globals()->m_pQueryResultPage, page->queryResultPage());
        QCOMPARE(globals()->m_pAppDelegate, delegate);
        {
            QueryResultPage second;
            QCOMPARE(globals()->m_pQueryResultPage, page->queryResultPage());
        }
        QCOMPARE(globals()->m_pQueryResultPage, page->queryResultPage());
        delete delegate;
        QVERIFY(!globals()->m_pAppDelegate);
        // A result after the router is gone reaches nobody.
        DictionaryModel::getSharedModel()->fetchOnlyOfflineMeaningByWord(QStringLiteral("hello"), true);
        QCOMPARE(page->currentIndex(), 0);
        delete window;
        QVERIFY(!globals()->m_pMainPage && !globals()->m_pHomePage && !globals()->m_pQueryResultPage);
        QCOMPARE(static_cast<void*>(globals()->m_pMainWindow), static_cast<void*>(window));
        globals()->m_pMainWindow = nullptr;
    }

    // --- Common widgets ----------------------------------------------------------------

    void circleImage_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("keepsPrevious");
        QTest::addColumn<bool>("picture");
        QTest::newRow("missing file") << "/nonexistent/ovadi.png" << true << true;
        QTest::newRow("not an image")
            << writeFile(QStringLiteral("garbage.png"), QByteArray(300, 'x')) << false << false;
        QTest::newRow("empty file") << writeFile(QStringLiteral("empty.png"), QByteArray()) << false << false;
        QTest::newRow("huge announced size")
            << writeFile(QStringLiteral("huge.bmp"), hugeBitmapHeader()) << false << false;
    }

    void circleImage() {
        QFETCH(QString, path);
        QFETCH(bool, keepsPrevious);
        QFETCH(bool, picture);
        QCircleImageWidget widget;
        widget.resize(50, 50);
        widget.setImagePath(Utilities::getSharedUtilities()->getApplicationPath() +
                            QStringLiteral("/resources/pic/ovadi.png"));
        const auto previous = widget.picture();
        QVERIFY(previous);
        const QImage round = previous->toImage();
        QCOMPARE(round.size(), QSize(50, 50));
        QCOMPARE(qAlpha(round.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(round.pixel(25, 25)), 255);
        widget.setImagePath(path);
        QCOMPARE(widget.picture() == previous, keepsPrevious);
        QCOMPARE(bool(widget.picture()), picture);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }

    void clickLabel_data() {
        QTest::addColumn<bool>("linkHover");
        QTest::newRow("link hover") << true;
        QTest::newRow("plain") << false;
    }

    void clickLabel() {
        QFETCH(bool, linkHover);
        ClickLabel label;
        label.setText(QStringLiteral("隐私协议"));
        label.setLinkHover(linkHover);
        label.resize(80, 20);
        QSignalSpy clicked(&label, &ClickLabel::labelClicked);
        QSignalSpy entered(&label, &ClickLabel::enterLabel);
        QSignalSpy left(&label, &ClickLabel::leaveLabel);
        QTest::mouseClick(&label, Qt::RightButton);
        QCOMPARE(clicked.count(), 0);
        QTest::mousePress(&label, Qt::LeftButton);
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(-40, -40));
        QCOMPARE(clicked.count(), 1);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&label, &enter);
        QCOMPARE(label.font().underline(), linkHover);
        QFont bold = label.font();
        bold.setBold(true);
        label.setFont(bold);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&label, &leave);
        QVERIFY(!label.font().underline());
        QCOMPARE(label.font().bold(), !linkHover);
        QCOMPARE(entered.count(), 1);
        QCOMPARE(left.count(), 1);
    }

    // --- The program on its own --------------------------------------------------------

    void program_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("standIn");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("close") << "close" << true << QStringList{"loop ended: 0"};
        QTest::newRow("search with the stand-in")
            << "search" << true
            << QStringList{"offline shown: side 1, page 0", "online answer: hello", "loop ended: 0"};
        QTest::newRow("search without the stand-in")
            << "search" << false
            << QStringList{"offline shown: side 1, page 0", "online failed: hello", "loop ended: 0"};
        QTest::newRow("privacy declined") << "decline" << true << QStringList{"loop ended: 0"};
    }

    void program() {
        QFETCH(QString, mode);
        QFETCH(bool, standIn);
        QFETCH(QStringList, lines);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const ClosedPort closed;
        if (!standIn) {
            const QString folder = TestEnvironment::makeFolder(QStringLiteral("closed"));
            const QString table = folder + QStringLiteral("/url.json");
            const QByteArray url =
                "http://127.0.0.1:" + QByteArray::number(closed.port()) + "/dict/index.php";
            QVERIFY(FileAccess::writeAtomically(table, "{\"dict_pc_ovadi\":\"" + url + "\"}"));
            environment.insert(QString::fromLatin1(Resource::kUrlTableVariable), table);
        }
        process.setProcessEnvironment(environment);
        // What a write of an earlier run left when it was killed goes at the start.
        const QString leftover =
            Utilities::getSharedUtilities()->getConfigDir() + QStringLiteral("/config.json.Kil1ed");
        QVERIFY(FileAccess::writeAtomically(leftover, "{"));
        QFile old(leftover);
        QVERIFY(old.open(QIODevice::ReadWrite) && old.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                                                  QFileDevice::FileModificationTime));
        old.close();
        process.start(Utilities::getSharedUtilities()->getApplicationPath() +
                          QStringLiteral("/shell_run_helper"),
                      {mode});
        // The stand-in answers from this process: keep its event loop running.
        QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 60000);
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(output.split(QLatin1Char('\n'), Qt::SkipEmptyParts), lines);
        QVERIFY(!QFileInfo::exists(leftover));
        // Every failed request fails once: Qt never has to complain of a second error.
        QVERIFY2(!errors.contains(QLatin1String("Internal problem")), qPrintable(errors));
    }
};

// The application object is the program's own, so that its event handling is under test;
// the shared message box must be gone once it is destroyed.
int main(int argc, char* argv[]) {
    TestEnvironment::prepare();
    QPointer<MsgBox> box;
    int result = 0;
    {
        LexorinApplication app(argc, argv);
        app.setAttribute(Qt::AA_Use96Dpi, true);
        TestShell tc;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&tc, argc, argv);
        box = MsgBox::getShared();
    }
    if (box) {
        qWarning("FAIL: the message box outlived the application object");
        return 1;
    }
    return result;
}

#include "tst_shell.moc"
