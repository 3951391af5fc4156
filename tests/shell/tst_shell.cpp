/*
 * Drives a real main window with synthetic clicks, keys and mouse moves, then compares what the
 * widgets show with the settings on disk, the registry of live objects and the signals sent.
 * Window, message box, settings and registry are reached through shared objects, so a change made
 * by one step is seen by the next. A few cases drop the window held in m_shell to start again from
 * another settings file or to build and delete the objects by hand. Slots ending in _data fill the
 * rows that the case of the same name fetches.
 */
#include "app/Lexorin.h"
#include "app/LexorinAppDelegate.h"
#include "app/LineEdit.h"
#include "app/MainPage.h"
#include "app/MsgBox.h"
#include "app/QCircleImageWidget.h"
#include "app/QueryWordBar.h"
#include "dictionary/DictionaryModel.h"
#include "floating/SelectResultWindow.h"
#include "foundation/ClickLabel.h"
#include "foundation/FFMpegWrapper.h"
#include "foundation/FileAccess.h"
#include "foundation/GlobalVariables.h"
#include "foundation/Resource.h"
#include "foundation/Utilities.h"
#include "foundation/config.h"
#include "result/MainPageWebView.h"
#include "result/QueryResultBaseInfo.h"
#include "result/QueryResultPage.h"
#include "result/TabWidgetMovable.h"
#include "tests/support/SampleResults.h"
#include "tests/support/ShellCase.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tools/soundwriter/SoundWriter.h"
#include "translation/TranslationPage.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {
// Reads the settings file afresh from disk, up to 1 MiB, so a caller compares what was really
// saved and not the values the shared config object holds in memory.
QByteArray configBytes() {
    QByteArray bytes;
    FileAccess::readBounded(config::configFilePath(), 1024 * 1024, bytes);
    return bytes;
}

// Records the web pages the program asks the desktop to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name, given as the string "open", so it has to stay a
    // slot taking one QUrl.
    void open(const QUrl& url) { opened.append(url); }
};

// A BMP header announcing 60000 × 60000 pixels, with no pixels after it.
QByteArray hugeBitmapHeader() {
    // The bytes add up to 54: 14 for the file header (2 for BM and three 32-bit fields) and 40 for
    // the info header. The file size announced is therefore the real one, and only the width and
    // height promise more.
    QByteArray bytes("BM");
    // BMP numbers are little-endian, so the lowest byte goes first: 60000 is 0xEA60 and is written
    // as 60 EA 00 00.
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

// Returns the path even when the file could not be opened for writing. The QFile is closed as it
// goes out of scope, so the bytes are written out before a caller reads them.
QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = TestEnvironment::makeFolder(QStringLiteral("files")) + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace

// The main window, the registry of live objects and the common widgets.
class TestShell : public ShellCase {
    Q_OBJECT
private slots:
    // --- The main window ------------------------------------------------------------------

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
        // The search bar is alike on both sides: the search button ends as far from its right
        // edge as the search field starts from its left.
        QWidget* field = shell().widget("widgetSearchBox");
        // The button's top right corner is mapped into the bar, so right is the gap left after it:
        // a button ending at x 580 in a bar 600 wide leaves 20, and the field then has to begin at
        // x 20.
        QWidget* search = button(shell(), "btnLexorinQuery");
        const int right = bar()->width() - search->mapTo(bar(), QPoint(search->width(), 0)).x();
        QCOMPARE(right, field->mapTo(bar(), QPoint()).x());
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
        // Holds only as long as no earlier case in this process has made the library load, so a
        // case that plays a wave belongs after this one.
        QVERIFY(!soundLibraryLoaded());
        const QString wave =
            TestEnvironment::makeFolder(QStringLiteral("first-wave")) + QStringLiteral("/a.wav");
        QVERIFY(SoundWriter::writeFile(wave, SoundWriter::wave(200, 8000, 1)));
        FFMpegWrapper::getShared()->setAudio(wave);
        FFMpegWrapper::getShared()->play();
        QVERIFY(soundLibraryLoaded());
    }

    // Skins 1 to 6 exist and have content; 0 and 7 lie just outside and must leave the current
    // style sheet as it is.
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
        // The style sheet belongs to the application and outlives this case, so the start skin is
        // put back.
        window->updateSkin(5);
    }

    // The spy is attached after the window has been built, so a count of zero says that a further
    // call of the start slot sends no signal.
    void window_delayedInitFiresOnlyOnce() {
        QSignalSpy spy(shell().window(), &Lexorin::delayInitDailySentenceAndHotRecommmend);
        QVERIFY(QMetaObject::invokeMethod(shell().window(), "onStartDelayInit"));
        QCOMPARE(spy.count(), 0);
    }

    // Each row is a whole settings file. Only the text 1 ticks the box; a missing entry, 0 and
    // other text leave it unticked.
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
        // The old window goes first, then the file is replaced and read again, and only then is a
        // new window built, because the box shows right after the start what the loaded settings
        // hold.
        m_shell.reset();
        QVERIFY(FileAccess::writeAtomically(config::configFilePath(), file));
        config::getShared()->readConfig();
        m_shell = std::make_unique<ShellFixture>();
        QCOMPARE(checkBox(shell(), "checkBox")->isChecked(), checked);
        // Starting must not rewrite the file: in the first row SelectText is absent and has to
        // stay absent.
        QCOMPARE(configBytes(), file);
    }

    void window_selectTextBoxWritesTheSettingAndClosesTheFloatingWindow() {
        QCheckBox* box = checkBox(shell(), "checkBox");
        box->setChecked(true);
        QVERIFY(config::getShared()->enableTextSelected());
        QVERIFY(configBytes().contains("\"SelectText\" : \"1\""));
        shell().window()->onTextSelect(QStringLiteral("hello"));
        // A QPointer turns null when its object is destroyed, which lets the case tell apart the
        // main window letting go of the floating window and its real deletion.
        QPointer<SelectResultWindow> floating = shell().window()->selectResultWindow();
        QVERIFY(floating);
        box->setChecked(false);
        QVERIFY(!shell().window()->selectResultWindow());
        // The pointer in the main window is dropped at once, while the object may live on until
        // the event loop deletes it, so this check has to wait.
        QTRY_VERIFY_WITH_TIMEOUT(!floating, TestEnvironment::kPatientMs);
        QVERIFY(configBytes().contains("\"SelectText\" : \"0\""));
    }

    void window_drawerButtons() {
        QTest::mouseClick(button(shell(), "btnTranslate"), Qt::LeftButton);
        QCOMPARE(shell().window()->currentIndex(), int(PageTranslation));
        auto* translation = shell().window()->findChild<TranslationPage*>(QStringLiteral("pageQueryResult"));
        QVERIFY(translation && translation->isVisible());
        showResultSide(QStringLiteral("hello"));
        // The word may still be selected from the search. Without clearing that, the last check
        // could pass though the click had done nothing.
        edit()->deselect();
        QTest::mouseClick(button(shell(), "btnDictionary"), Qt::LeftButton);
        QCOMPARE(shell().window()->currentIndex(), int(PageDictionary));
        // Coming back to the dictionary keeps the result side, index 1, and selects the searched
        // word.
        QCOMPARE(mainPage()->currentIndex(), 1);
        QCOMPARE(edit()->selectedText(), QStringLiteral("hello"));
    }

    void window_privacyPagesOpenInTheBrowser() {
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
        for (const char* name : {"lblPrivacy", "lblEUA"})
            QTest::mouseClick(shell().widget(name), Qt::LeftButton);
        // Taken back before the checks, since a failing check returns from the function at once
        // and would leave the handler set after the recorder has gone.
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

    // Yes must tick both boxes again and keep the window; No must send lexorinQuit once and hide
    // the window. It makes no difference which of the two boxes was unticked.
    void window_privacyQuestion() {
        QFETCH(QString, box);
        QFETCH(bool, accept);
        QSignalSpy quit(shell().window(), &Lexorin::lexorinQuit);
        QString question;
        // Has to be in place before the box is unticked: setChecked returns only after the
        // question has been answered, and this handler gives the answer.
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

    // A plain key replaces the word in the edit. With Shift the key is still forwarded but the
    // text stays, with Control it is not even forwarded, and on the home side the window forwards
    // nothing.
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
        // Events go straight to the widget. The global position is worked out from where the
        // window is at that moment, so the same local point means another global one once the
        // window has moved.
        auto send = [window](QEvent::Type type, QPoint local, Qt::MouseButton which, Qt::MouseButtons held) {
            QMouseEvent event(type, local, window->mapToGlobal(local), which, held, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &event);
        };
        const auto pressed = Qt::MouseButton(button);
        send(QEvent::MouseButtonPress, grip, pressed, pressed);
        send(QEvent::MouseMove, grip + QPoint(30, 20), Qt::NoButton, pressed);
        send(QEvent::MouseButtonRelease, grip + QPoint(30, 20), pressed, Qt::NoButton);
        // This move claims a held left button without a new left press. The window must stay put,
        // so dragging has to depend on a press that was seen and end with the release.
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
        // With Shift or Alt the view passes the key on and the old word is cleared, but no letter
        // is entered.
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
        // Put back before the checks, because a failing one returns at once and would leave the
        // registry without its result page.
        globals()->m_pQueryResultPage = resultPage();
        QCOMPARE(passed, forwarded ? 1 : 0);
        QCOMPARE(edit()->text(), edited);
    }

    // --- The registry ---------------------------------------------------------------------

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
            // A second result page must neither take over the entry while it lives nor clear it
            // when the scope ends.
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
        // The page entries clear themselves, but the main window's entry keeps the old address
        // until the next line resets it. It is compared as a plain void pointer because the object
        // has gone and must not be touched.
        QCOMPARE(static_cast<void*>(globals()->m_pMainWindow), static_cast<void*>(window));
        globals()->m_pMainWindow = nullptr;
    }

    // --- Common widgets -------------------------------------------------------------------

    void circleImage_data() {
        // A path with no file keeps the picture shown before, while a file that exists but gives
        // no image clears it.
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
        // The corner is fully transparent and the middle fully opaque, which shows that the
        // picture is cut to a circle.
        const QImage round = previous->toImage();
        QCOMPARE(round.size(), QSize(50, 50));
        QCOMPARE(qAlpha(round.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(round.pixel(25, 25)), 255);
        widget.setImagePath(path);
        // Compares pointers, not pixels: the same picture object must still be in place, or a null
        // one in the clearing rows.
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
        // The click counts from the press on: the button is released outside the label and the
        // total still becomes 1.
        QTest::mousePress(&label, Qt::LeftButton);
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(-40, -40));
        QCOMPARE(clicked.count(), 1);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&label, &enter);
        QCOMPARE(label.font().underline(), linkHover);
        // Bold is set while the pointer is inside. A label with link hover loses it on leaving,
        // because the font goes back to one without bold; a plain label keeps it.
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
};

LEXORIN_SHELL_TEST_MAIN(TestShell)
#include "tst_shell.moc"
