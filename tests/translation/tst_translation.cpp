#include "app/MsgBox.h"
#include "foundation/Resource.h"
#include "foundation/SpeakerButton.h"
#include "foundation/Utilities.h"
#include "tests/support/AnswerFaults.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "translation/LanguageItemDelegate.h"
#include "translation/SentenceSplitter.h"
#include "translation/TranslationBox.h"
#include "translation/TranslationFunctionPage.h"
#include "translation/TranslationLanguage.h"
#include "translation/TranslationPage.h"
#include "translation/TranslationSpeech.h"
#include "translation/TranslationWordApplyThread.h"
#include "ui_TranslationBox.h"
#include "ui_TranslationFunctionPage.h"
#include "ui_TranslationLanguage.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QCryptographicHash>
#include <QCursor>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QNetworkReply>
#include <QPainter>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBlock>

namespace {
const QString kApi = QStringLiteral("/api.php");
const QString kDict = QStringLiteral("/dict/index.php");

QString str(const char* key) {
    return Resource::getSharedResource()->getString(QLatin1String(key));
}

QString translated(const QString& text) {
    return QStringLiteral("译文：") + text;
}

QList<StandInRequest> speechRequests(StandInServer* server) {
    QList<StandInRequest> found;
    for (const StandInRequest& request : server->requestsTo(kDict)) {
        if (request.param(QStringLiteral("m")) == QLatin1String("translatetts"))
            found << request;
    }
    return found;
}

// The form as the service expects it, written out here from its description.
QByteArray expectedBody(const QList<QPair<QByteArray, QByteArray>>& fields) {
    const QByteArray boundary = "*****{AA623C8E-6B38-78E6-BF12-F8AB0F15909C}*****";
    QByteArray body;
    for (const auto& field : fields)
        body += "--" + boundary +
                "\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Disposition: form-data; "
                "name=\"" +
                field.first + "\"\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" + field.second + "\r\n";
    return body + "--" + boundary + "--\r\n";
}

QString msgBoxText() {
    MsgBox* box = MsgBox::getShared();
    auto* label = box->findChild<QLabel*>(QStringLiteral("lblContent"));
    return box->isVisible() && label ? label->text() : QString();
}

// What a worker reported, received on this thread as the page receives it.
struct WorkerResults {
    explicit WorkerResults(TranslationWordApplyThread& worker) {
        QObject::connect(
            &worker, &TranslationWordApplyThread::oneWordsApplyFinished, &context,
            [this](const QString& from, const QString& words, int index) {
                one.append({from, words, index});
            },
            Qt::QueuedConnection);
        QObject::connect(
            &worker, &TranslationWordApplyThread::noWordsApply, &context, [this] { ++none; },
            Qt::QueuedConnection);
    }
    QObject context;
    QList<QVariantList> one;
    int none = 0;
};

// A mouse move without buttons over a text position of a pane.
void hover(QTextEdit* pane, int position) {
    QTextCursor cursor(pane->document());
    cursor.setPosition(position);
    const QPoint at = pane->cursorRect(cursor).center() + QPoint(2, 0);
    QMouseEvent move(QEvent::MouseMove, at, pane->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pane->viewport(), &move);
}
} // namespace

class TestTranslation : public QObject {
    Q_OBJECT
private:
    StandInServer* m_server = nullptr;
    TranslationPage* m_page = nullptr;

    TranslationFunctionPage* page() const { return m_page->functionPage(); }
    const Ui_TranslationFunctionPageClass& ui() const { return page()->ui(); }
    QString result() const { return ui().pETranslation->toPlainText(); }

    void translate(const QString& text) {
        ui().pEOriginal->setPlainText(text);
        QTest::mouseClick(ui().btnTranslation, Qt::LeftButton);
    }

    void waitIdle() {
        QTRY_VERIFY_WITH_TIMEOUT(!page()->isBusy(), 10000);
        QTRY_VERIFY(page()->findChildren<QNetworkReply*>().isEmpty());
    }

    void setContrast(bool on) {
        if (page()->isContrast() != on)
            page()->onBtnTranslationContrast();
    }

private slots:
    void initTestCase() {
        m_server = StandInFixture::start();
        Resource::getSharedResource()->loadStrings();
        // The panes' look comes from the skin, as in the program.
        qApp->setStyleSheet(Resource::getSharedResource()->stringFromResourceFile(
            QStringLiteral(":/global/skin/lexorin1.qss")));
        m_page = new TranslationPage;
        // The window shows the page's notes in the message box, as here.
        connect(page(), &TranslationFunctionPage::noteAsked, &MsgBox::showNote);
        connect(page(), &TranslationFunctionPage::tipAsked, &MsgBox::showTip);
        m_page->resize(687, 590);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page));
    }

    void cleanupTestCase() { delete m_page; }

    void init() {
        setContrast(false);
        waitIdle();
        page()->setRequestTimeoutMs(TranslationFunctionPage::kRequestTimeoutMs);
        page()->setSentenceWaits(3000, 20);
        m_server->clearRequests();
        MsgBox::getShared()->hide();
        ui().wgtTranslationBox->languageListViewItemClicked(0, true);
        QTest::mouseClick(ui().btnDelete, Qt::LeftButton);
    }

    void splitsSentences_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("sentences");
        QTest::addColumn<QList<int>>("places"); // start, end, index per sentence
        QTest::newRow("two") << "Hello. How are you?" << QStringList{"Hello.", " How are you?"}
                             << QList<int>{0, 5, 0, 6, 18, 1};
        QTest::newRow("full-width") << "第一句。第二句" << QStringList{"第一句。", "第二句"}
                                    << QList<int>{0, 3, 0, 4, 7, 1};
        QTest::newRow("line feed joins")
            << "line one\nline two" << QStringList{"line oneline two"} << QList<int>{0, 17, 0};
        QTest::newRow("terminated end")
            << "Go! Stop?" << QStringList{"Go!", " Stop?"} << QList<int>{0, 2, 0, 3, 8, 1};
        QTest::newRow("no terminators") << "a; b… c：d" << QStringList{"a; b… c：d"} << QList<int>{0, 9, 0};
        QTest::newRow("full-width marks")
            << "好！吗？" << QStringList{"好！", "吗？"} << QList<int>{0, 1, 0, 2, 3, 1};
        QTest::newRow("empty") << "" << QStringList{} << QList<int>{};
        QTest::newRow("only NUL") << QString(3, QChar(0)) << QStringList{} << QList<int>{};
        QTest::newRow("only line feeds") << "\n\n" << QStringList{} << QList<int>{};
        QTest::newRow("CR LF") << "a.\r\nb" << QStringList{"a.", "\rb"} << QList<int>{0, 1, 0, 2, 5, 1};
        QTest::newRow("surrogates") << QString::fromUtf8("😀. 𠀀x")
                                    << QStringList{QString::fromUtf8("😀."), QString::fromUtf8(" 𠀀x")}
                                    << QList<int>{0, 2, 0, 3, 7, 1};
    }

    void splitsSentences() {
        QFETCH(QString, text);
        QFETCH(QStringList, sentences);
        QFETCH(QList<int>, places);
        QVector<QString> found;
        QVector<ParaInfo> where;
        spiltWithSpChar(text, found, where);
        QCOMPARE(QStringList(found.toList()), sentences);
        QCOMPARE(where.size() * 3, places.size());
        for (int i = 0; i < where.size(); ++i) {
            QCOMPARE(where.at(i).start, places.at(3 * i));
            QCOMPARE(where.at(i).end, places.at(3 * i + 1));
            QCOMPARE(where.at(i).index, places.at(3 * i + 2));
        }
        for (const char c : QByteArray(".?!")) {
            QVERIFY(isCharIn(static_cast<wchar_t>(c)));
        }
        QVERIFY(!isCharIn(L';') && !isCharIn(0x2026) && !isCharIn(L'\n'));
    }

    // The form goes out byte for byte as the service reads it, signed, with its headers.
    void requestIsSignedMultipart() {
        ui().wgtTranslationBox->languageListViewItemClicked(1, true);
        translate(QStringLiteral("Hello \"world\" & 你好\r\n--*****"));
        waitIdle();
        QCOMPARE(result(), translated(ui().pEOriginal->toPlainText()));
        const QList<StandInRequest> requests = m_server->requestsTo(kApi);
        QCOMPARE(requests.size(), 1);
        const StandInRequest& request = requests.first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.header("mime-version"), QByteArray("1.0"));
        QCOMPARE(
            request.header("content-type"),
            QByteArray("multipart/form-data; boundary=*****{AA623C8E-6B38-78E6-BF12-F8AB0F15909C}*****"));
        QCOMPARE(request.header("content-length"), QByteArray::number(request.body.size()));
        const QRegularExpression stamp(QStringLiteral("name=\"timestamp\"\r\n[^\r]*\r\n\r\n(\\d+)\r\n"));
        const QString timestamp = stamp.match(QString::fromUtf8(request.body)).captured(1);
        QVERIFY(!timestamp.isEmpty());
        const QByteArray txt = ui().pEOriginal->toPlainText().toUtf8();
        const QByteArray sign = QCryptographicHash::hash("304712" + txt + "zh-CN" + "en" +
                                                             "73kqzvbnmxrtp9wly" + timestamp.toLatin1(),
                                                         QCryptographicHash::Md5)
                                    .toHex();
        const QRegularExpression uuid(QStringLiteral("name=\"uuid\"\r\n[^\r]*\r\n\r\n([^\r]+)\r\n"));
        const QByteArray id = uuid.match(QString::fromUtf8(request.body)).captured(1).toUtf8();
        QVERIFY(!id.isEmpty());
        QCOMPARE(request.body, expectedBody({{"from", "zh-CN"},
                                             {"key", "304712"},
                                             {"sign", sign},
                                             {"timestamp", timestamp.toLatin1()},
                                             {"to", "en"},
                                             {"trans", "1"},
                                             {"tts", "0"},
                                             {"txt", txt},
                                             {"uuid", id}}));
    }

    // Every kind of answer ends the request: busy clear, the reply released, the right text.
    void answerKinds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("box");
        const QString internal = str("translation_internal_error") + QLatin1Char(':');
        QTest::newRow("ok") << "apple" << translated("apple") << ""
                            << "";
        QTest::newRow("markup stays text") << "<b>bold</b> &amp;" << translated("<b>bold</b> &amp;") << ""
                                           << "";
        QTest::newRow("partner") << "partner text" << translated("partner text") << str("from_partner") << "";
        QTest::newRow("error") << "fault-error" << internal + QStringLiteral("服务暂停") << ""
                               << "";
        QTest::newRow("word limit") << "fault-wordlimit"
                                    << ""
                                    << "" << str("translation_wordlimit");
        QTest::newRow("not JSON") << "fault-not-json" << internal << ""
                                  << "";
        QTest::newRow("wrong types") << "fault-types" << internal << ""
                                     << "";
        QTest::newRow("missing members") << "fault-missing" << internal << ""
                                         << "";
        QTest::newRow("HTTP 500") << "fault-http-500" << str("translation_need_network") << ""
                                  << "";
        QTest::newRow("dropped") << "fault-closed" << str("translation_need_network") << ""
                                 << "";
        QTest::newRow("oversized") << "fault-huge" << str("translation_need_network") << ""
                                   << "";
        // Only a whole-number "error" of 0 with a text "out" is a translation.
        QTest::newRow("root an array") << R"(fault-body [{"error":0,"out":"x"}])" << internal << ""
                                       << "";
        QTest::newRow("error a boolean") << R"(fault-body {"error":false,"out":"x"})" << internal << ""
                                         << "";
        QTest::newRow("error past an int") << R"(fault-body {"error":1e20,"out":"x"})" << internal << ""
                                           << "";
        QTest::newRow("out a number")
            << R"(fault-body {"error":0,"out":5,"smt_use":"partner"})" << internal << ""
            << "";
        QTest::newRow("no out") << R"(fault-body {"error":0,"smt_use":"partner"})" << internal << ""
                                << "";
        QTest::newRow("negative error") << R"(fault-body {"error":-3,"errmsg":"below","out":"x"})"
                                        << internal + QStringLiteral("below") << ""
                                        << "";
        QTest::newRow("errmsg not text") << R"(fault-body {"error":2,"errmsg":7})" << internal << ""
                                         << "";
        QTest::newRow("word limit as text") << R"(fault-body {"error":0,"duvido_error":"30001","out":"x"})"
                                            << "x"
                                            << ""
                                            << "";
        QTest::newRow("smt_use not text") << R"(fault-body {"error":0,"out":"x","smt_use":["partner"]})"
                                          << "x"
                                          << ""
                                          << "";
    }

    void answerKinds() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QString, credit);
        QFETCH(QString, box);
        ui().labFrom->setText(QStringLiteral("stale"));
        translate(text);
        QVERIFY(page()->isBusy());
        waitIdle();
        QVERIFY(!page()->requestTimer().isActive());
        QCOMPARE(result(), shown);
        QCOMPARE(ui().labFrom->text(), credit);
        QTRY_COMPARE(msgBoxText(), box);
        // Qt sends a request again once when a kept-alive connection closes unanswered.
        QVERIFY(m_server->hitCount(kApi) == 1 ||
                (text == QLatin1String("fault-closed") && m_server->hitCount(kApi) == 2));
    }

    // An answer past the cap fails as a network failure, and is let go of while it arrives.
    void answersPastTheCap_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("endless") << "endless";
        QTest::newRow("200 MB announced") << "over-announced";
    }

    void answersPastTheCap() {
        QFETCH(QString, fault);
        const AnswerFaults::Laid laid(m_server, kApi, AnswerFaults::named(fault));
        translate(QStringLiteral("apple"));
        waitIdle();
        QCOMPARE(result(), str("translation_need_network"));
        QTRY_VERIFY(m_server->abandoned(m_server->requestsTo(kApi).last()));
    }

    void secondTranslateWhileBusySendsNothing() {
        translate(QStringLiteral("first"));
        ui().pETranslation->setPlainText(QStringLiteral("old"));
        QTest::mouseClick(ui().btnTranslation, Qt::LeftButton);
        QCOMPARE(result(), QString()); // cleared all the same
        waitIdle();
        QCOMPARE(m_server->hitCount(kApi), 1);
        QCOMPARE(result(), translated("first"));
    }

    // The time-out text stands until the answer comes; a held reply that the next request
    // aborts is not taken for that request's failure.
    void lateAnswerReplacesTimeout() {
        m_server->hold(kApi, {}, 1);
        translate(QStringLiteral("late"));
        QTRY_COMPARE(m_server->heldCount(kApi), 1);
        page()->onNetworkTimeout();
        QCOMPARE(result(), str("translation_timeout"));
        QVERIFY(!page()->isBusy());
        QVERIFY(page()->requestTimer().isActive());
        QVERIFY(m_server->release(kApi));
        QTRY_COMPARE_WITH_TIMEOUT(result(), translated("late"), 10000);
        QVERIFY(!page()->requestTimer().isActive());
        page()->onNetworkTimeout(); // a later firing does nothing
        QCOMPARE(result(), translated("late"));
    }

    // A page deleted while its translation and its contrast sentences are still asked:
    // the replies and the worker end as the page goes, and none reaches a slot of it.
    void deletedWhileItsRequestsWait() {
        m_server->hold(kApi);
        auto* other = new TranslationPage;
        TranslationFunctionPage* busy = other->functionPage();
        busy->ui().pEOriginal->setPlainText(QStringLiteral("One. Two. Three."));
        QTest::mouseClick(busy->ui().btnTranslation, Qt::LeftButton);
        busy->onBtnTranslationContrast();
        QTRY_VERIFY(m_server->heldCount(kApi) >= 2);
        QVERIFY(busy->isBusy());
        delete other;
        m_server->stopHolding(kApi);
        while (m_server->drop(kApi)) {
        }
    }

    void abortedHeldReplyIsIgnored() {
        page()->setRequestTimeoutMs(50);
        translate(QStringLiteral("fault-stall"));
        QTRY_COMPARE(result(), str("translation_timeout"));
        QVERIFY(!page()->isBusy());
        page()->setRequestTimeoutMs(TranslationFunctionPage::kRequestTimeoutMs);
        translate(QStringLiteral("after"));
        QCoreApplication::processEvents();
        QVERIFY(page()->isBusy());
        QVERIFY(result() != str("translation_need_network"));
        waitIdle();
        QCOMPARE(result(), translated("after"));
    }

    void closedPort() {
        const ClosedPort closed;
        const QString table =
            TestEnvironment::makeFolder(QStringLiteral("closed")) + QStringLiteral("/url.json");
        QFile file(table);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"fyapi_ovadi\":\"http://127.0.0.1:" + QByteArray::number(closed.port()) +
                   "/api.php\"}");
        file.close();
        const QByteArray previous = qgetenv(Resource::kUrlTableVariable);
        qputenv(Resource::kUrlTableVariable, QFile::encodeName(table));
        Resource::getSharedResource()->loadStrings();
        translate(QStringLiteral("nobody there"));
        waitIdle();
        qputenv(Resource::kUrlTableVariable, previous);
        Resource::getSharedResource()->loadStrings();
        QCOMPARE(result(), str("translation_need_network"));
    }

    void enterTranslatesAndBreaksTheLine() {
        ui().pEOriginal->setPlainText(QStringLiteral("key"));
        ui().pEOriginal->moveCursor(QTextCursor::End);
        QTest::keyClick(ui().pEOriginal, Qt::Key_Return);
        waitIdle();
        QCOMPARE(ui().pEOriginal->toPlainText(), QStringLiteral("key\n"));
        QCOMPARE(m_server->hitCount(kApi), 1);
        QCOMPARE(result(), translated("key"));
    }

    void clearCopyAndCredit() {
        translate(QStringLiteral("partner copy"));
        waitIdle();
        QCOMPARE(ui().labFrom->text(), str("from_partner"));
        QTest::mouseClick(ui().btnCopyTranslation, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), translated("partner copy"));
        QTRY_COMPARE(msgBoxText(), str("copy_success"));
        ui().pETranslation->setPlainText(QStringLiteral("  "));
        QCOMPARE(ui().labFrom->text(), QString());
        QTest::mouseClick(ui().btnDelete, Qt::LeftButton);
        QVERIFY(!ui().pETranslation->isEnabled());
        QCOMPARE(ui().pEOriginal->toPlainText(), QString());
        QTest::mouseClick(ui().btnCopyTranslation, Qt::LeftButton);
        QTRY_COMPARE(msgBoxText(), str("copy_nocontent"));
    }

    void translateButtonLook_data() {
        QTest::addColumn<int>("skin");
        for (int skin = 1; skin <= 6; ++skin)
            QTest::newRow(qPrintable(QStringLiteral("skin %1").arg(skin))) << skin;
    }

    // The translate button has the blue primary look in every skin: at rest, under the
    // mouse and pressed.
    void translateButtonLook() {
        QFETCH(int, skin);
        const auto sheet = [](int n) {
            return Resource::getSharedResource()->stringFromResourceFile(
                QStringLiteral(":/global/skin/lexorin%1.qss").arg(n));
        };
        qApp->setStyleSheet(sheet(skin));
        QPushButton* button = ui().btnTranslation;
        const auto ground = [button] { return button->grab().toImage().pixelColor(4, button->height() / 2); };
        QCOMPARE(ground(), QColor(QStringLiteral("#0988e9")));
        // The pointer itself, so that the X server reports it over the button.
        QCursor::setPos(button->mapToGlobal(button->rect().center()));
        QTRY_COMPARE(ground(), QColor(QStringLiteral("#0a94ff")));
        button->setDown(true);
        QCOMPARE(ground(), QColor(QStringLiteral("#0181e4")));
        button->setDown(false);
        QCursor::setPos(ui().pEOriginal->mapToGlobal(QPoint(5, 5)));
        QTRY_COMPARE(ground(), QColor(QStringLiteral("#0988e9")));
        qApp->setStyleSheet(sheet(1));
    }

    // A pasted page keeps its text only.
    void pastedPageKeepsTextOnly() {
        auto* mime = new QMimeData;
        mime->setHtml(QStringLiteral("<p><b>bold</b> <img src=\"x.png\"><i>page</i></p>"));
        mime->setText(QStringLiteral("bold page"));
        QApplication::clipboard()->setMimeData(mime);
        ui().pEOriginal->paste();
        QCOMPARE(ui().pEOriginal->toPlainText(), QStringLiteral("bold page"));
        const QString html = ui().pEOriginal->toHtml();
        QVERIFY(!html.contains(QLatin1String("font-weight:600")) && !html.contains(QLatin1String("<img")));
    }

    void ttsLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("parameter");
        QTest::newRow("en") << "en"
                            << "x"
                            << "tts_lan=1";
        QTest::newRow("zh-CN") << "zh-CN"
                               << "x"
                               << "tts_lan=8";
        QTest::newRow("de-DE") << "de-DE"
                               << "x"
                               << "tts_lan=3";
        QTest::newRow("es-ES") << "es-ES"
                               << "x"
                               << "tts_lan=4";
        QTest::newRow("fr-FR") << "FR-fr"
                               << "x"
                               << "tts_lan=5";
        QTest::newRow("ja-JP") << "ja-JP"
                               << "x"
                               << "tts_lan=6";
        QTest::newRow("ko-KR") << "ko-KR"
                               << "x"
                               << "tts_lan=7";
        QTest::newRow("auto Chinese") << "auto"
                                      << "hello 世界"
                                      << "tts_lan=8";
        QTest::newRow("auto Latin") << "AUTO"
                                    << "hello"
                                    << "tts_lan=1";
        QTest::newRow("unknown") << "xx"
                                 << "世界"
                                 << "tts_lan=1";
    }

    void ttsLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QString, parameter);
        QCOMPARE(TranslationSpeech::ttsParameter(language, text), parameter);
    }

    // One encoded word per text; the same text and language again plays the kept file.
    void speechIsRequestedOnceAndKept_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("lan");
        QTest::newRow("blanks and signs") << "a b & c #d" << 0 << "1";
        QTest::newRow("Chinese auto") << "你好 世界" << 0 << "8";
        QTest::newRow("Japanese") << "こんにちは" << 5 << "6";
    }

    void speechIsRequestedOnceAndKept() {
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(QString, lan);
        ui().wgtTranslationBox->languageListViewItemClicked(row, false);
        ui().pEOriginal->setPlainText(QStringLiteral("  ") + text + QStringLiteral("\n"));
        const QString kept = TranslationSpeech::cacheFile(text, ui().wgtTranslationBox->languageFrom());
        QFile::remove(kept);
        page()->pronounce(true);
        QTRY_COMPARE(speechRequests(m_server).size(), 1);
        const StandInRequest request = speechRequests(m_server).first();
        QCOMPARE(request.param(QStringLiteral("word")), text);
        QCOMPARE(request.param(QStringLiteral("tts_lan")), lan);
        QTRY_VERIFY(QFileInfo(kept).size() > 0);
        page()->pronounce(true);
        // A different text after it: once its request is in, a second one for the kept
        // text would have been sent too.
        const QString other = QStringLiteral("sentinel %1").arg(QDateTime::currentMSecsSinceEpoch());
        ui().pEOriginal->setPlainText(other);
        page()->pronounce(true);
        QTRY_COMPARE(speechRequests(m_server).size(), 2);
        QTRY_VERIFY(
            QFileInfo::exists(TranslationSpeech::cacheFile(other, ui().wgtTranslationBox->languageFrom())));
        QCOMPARE(speechRequests(m_server).size(), 2);
        QCOMPARE(speechRequests(m_server).last().param(QStringLiteral("word")), other);
        QCOMPARE(m_server->hitCount(kApi), 0);
    }

    void hoverSpeaksAndTranslationSurvives() {
        const QString text = QStringLiteral("hover %1").arg(QDateTime::currentMSecsSinceEpoch());
        QFile::remove(TranslationSpeech::cacheFile(text, QStringLiteral("auto")));
        translate(text);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(ui().btnPronOriginal, &enter);
        QTRY_COMPARE(speechRequests(m_server).size(), 1);
        waitIdle();
        QCOMPARE(result(), translated(text));
    }

    // Each pane's own speaker is the player's play control: speaking the other pane returns
    // it to its idle look, the form's sheet, without an icon.
    void speakersHandOverThePlayState() {
        SpeakerButton* original = ui().btnPronOriginal;
        const QString formSheet = original->styleSheet();
        QCOMPARE(original->iconSize(), QSize(26, 26));
        ui().pEOriginal->setPlainText(QStringLiteral("source %1").arg(QDateTime::currentMSecsSinceEpoch()));
        page()->pronounce(true);
        original->setPlayStyleSheet(true);
        QVERIFY(original->playingAudio());
        ui().pETranslation->setPlainText(
            QStringLiteral("result %1").arg(QDateTime::currentMSecsSinceEpoch()));
        page()->pronounce(false);
        QVERIFY(!original->playingAudio());
        QVERIFY(original->icon().isNull());
        QCOMPARE(original->styleSheet(), formSheet);
        QTRY_COMPARE(speechRequests(m_server).size(), 2);
    }

    void languagePopup() {
        TranslationBox* box = ui().wgtTranslationBox;
        QWidget* frame = box->ui().wgtLanguage;
        QTest::mousePress(frame, Qt::LeftButton);
        TranslationLanguage* popup = box->languageWidget();
        QVERIFY(popup);
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->pos(), frame->mapToGlobal(QPoint(0, frame->height())));
        popup->hide();
        QEvent focusOut(QEvent::FocusOut);
        QApplication::sendEvent(frame, &focusOut);
        QTest::mousePress(frame, Qt::LeftButton);
        QTRY_VERIFY(popup->isVisible());
        popup->hide();
    }

    void languagePicks_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("picture");
        QTest::newRow("Chinese into Japanese") << true << "zh-CN"
                                               << "ja-JP"
                                               << "lang-img/l5.png";
        QTest::newRow("Japanese into Chinese") << false << "ja-JP"
                                               << "zh-CN"
                                               << "lang-img/r5.png";
    }

    void languagePicks() {
        QFETCH(bool, chinese);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, picture);
        TranslationBox* box = ui().wgtTranslationBox;
        ui().pEOriginal->setPlainText(QStringLiteral("pick"));
        QTest::mousePress(box->ui().wgtLanguage, Qt::LeftButton);
        TranslationLanguage* popup = box->languageWidget();
        QTRY_VERIFY(popup->isVisible());
        QListView* list = chinese ? popup->ui().listViewChinese : popup->ui().listViewOther;
        QListView* otherList = chinese ? popup->ui().listViewOther : popup->ui().listViewChinese;
        otherList->setCurrentIndex(otherList->model()->index(0, 0));
        const QModelIndex row = list->model()->index(4, 0);
        list->setCurrentIndex(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(row).center());
        QCOMPARE(box->languageFrom(), from);
        QCOMPARE(box->languageTo(), to);
        QVERIFY(!otherList->currentIndex().isValid());
        QCOMPARE(popup->currentText(), row.data().toString());
        QVERIFY(box->ui().lblLanguage->styleSheet().contains(picture));
        QCOMPARE(box->ui().lblLanguage->text(), QString());
        QVERIFY(!popup->isVisible());
        waitIdle();
        QCOMPARE(m_server->hitCount(kApi), 1);
        QVERIFY(m_server->requestsTo(kApi).first().body.contains("\r\n\r\n" + to.toLatin1() + "\r\n"));

        QTest::mousePress(box->ui().wgtLanguage, Qt::LeftButton);
        QTRY_VERIFY(popup->isVisible());
        QTest::mouseClick(popup->ui().lblAuto, Qt::LeftButton);
        QCOMPARE(box->languageFrom(), QStringLiteral("auto"));
        QCOMPARE(box->languageTo(), QStringLiteral("auto"));
        QCOMPARE(box->ui().lblLanguage->text(), QStringLiteral("自动检测"));
        QVERIFY(!popup->isVisible());
        QVERIFY(!page()->isBusy()); // a request would be on its way
        QCOMPARE(result(), translated("pick"));
    }

    // A missing picture leaves its row blank; rows outside the six are not painted.
    void missingPairPictureIsBlank() {
        const QString path = LanguageItemDelegate::picturePath(true, 2);
        QVERIFY(QFile::exists(path));
        const QString aside = path + QStringLiteral(".aside");
        QVERIFY(QFile::rename(path, aside));
        QStringListModel model(QVector<QString>(7, QStringLiteral("中       德")).toList());
        LanguageItemDelegate delegate(nullptr, true);
        QImage image(74, 22, QImage::Format_ARGB32);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        bool blank[3] = {true, true, true};
        for (int i = 0; i < 3; ++i) {
            image.fill(Qt::white);
            QPainter painter(&image);
            delegate.paint(&painter, option, model.index(i == 2 ? 6 : i, 0));
            painter.end();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    blank[i] = blank[i] && image.pixel(x, y) == qRgb(255, 255, 255);
        }
        QFile::rename(aside, path);
        QVERIFY(!blank[0]);
        QVERIFY(blank[1]);
        QVERIFY(blank[2]);
    }

    // Sentences come back in order; one failing twice is asked three times.
    void workerOrderAndRetries() {
        const QString failing = QStringLiteral("fail-twice %1.").arg(QDateTime::currentMSecsSinceEpoch());
        TranslationWordApplyThread worker;
        worker.setRetryPauseMs(10);
        WorkerResults results(worker);
        const QList<QVariantList>& one = results.one;
        const int& none = results.none;
        worker.setOriginWords({QStringLiteral("First."), failing, QStringLiteral(" Third.")}, "en", "zh-CN");
        worker.start();
        // The stand-in answers from this thread: wait with the event loop running.
        QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), 20000);
        QCoreApplication::processEvents();
        QCOMPARE(one.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(one.at(i).at(2).toInt(), i);
        QCOMPARE(one.at(1).at(1).toString(), translated(failing));
        QCOMPARE(none, 0);
        QCOMPARE(m_server->hitCount(kApi), 5);
    }

    void workerGivesUpAfterThreeAttempts() {
        TranslationWordApplyThread worker;
        worker.setRetryPauseMs(10);
        WorkerResults results(worker);
        const QList<QVariantList>& one = results.one;
        const int& none = results.none;
        worker.setOriginWords(
            {QStringLiteral("Fine."), QStringLiteral(" fail-always."), QStringLiteral(" Never.")}, "en",
            "zh-CN");
        worker.start();
        QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), 20000);
        QCoreApplication::processEvents();
        QCOMPARE(one.size(), 1);
        QCOMPARE(none, 1);
        QCOMPARE(m_server->hitCount(kApi), 1 + TranslationWordApplyThread::kAttempts);
    }

    // A sentence counts as translated only for an answer that the page would show as one.
    void workerAnswerKinds_data() {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("from"); // empty: every attempt fails
        QTest::newRow("ok") << "Fine."
                            << "ovadi";
        QTest::newRow("partner") << "partner."
                                 << "PaRtNeR";
        for (const char* failing :
             {"fault-error.", "fault-wordlimit.", "fault-not-json.", "fault-types.", "fault-missing.",
              "fault-http-500.", "fault-huge.", R"(fault-body {"error":0,"out":5})",
              R"(fault-body {"error":false,"out":"x"})", R"(fault-body [{"error":0,"out":"x"}])"})
            QTest::newRow(failing) << failing << "";
    }

    void workerAnswerKinds() {
        QFETCH(QString, sentence);
        QFETCH(QString, from);
        TranslationWordApplyThread worker;
        worker.setRetryPauseMs(10);
        WorkerResults results(worker);
        worker.setOriginWords({sentence}, "en", "zh-CN");
        worker.start();
        QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), 20000);
        QCoreApplication::processEvents();
        QCOMPARE(results.one.size(), from.isEmpty() ? 0 : 1);
        QCOMPARE(results.none, from.isEmpty() ? 1 : 0);
        QCOMPARE(m_server->hitCount(kApi), from.isEmpty() ? TranslationWordApplyThread::kAttempts : 1);
        if (!from.isEmpty())
            QCOMPARE(results.one.first(), (QVariantList{from, translated(sentence), 0}));
    }

    // Each attempt at an answer that never ends fails within the wait or at the cap, and
    // is let go of; the run ends as one without any sentence.
    void workerLetsGoOfAnswersThatNeverEnd_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("endless") << "endless";
        QTest::newRow("200 MB announced") << "over-announced";
        QTest::newRow("drip") << "drip";
    }

    void workerLetsGoOfAnswersThatNeverEnd() {
        QFETCH(QString, fault);
        const AnswerFaults::Laid laid(m_server, kApi, AnswerFaults::named(fault));
        TranslationWordApplyThread worker;
        worker.setReplyWaitMs(1000);
        worker.setRetryPauseMs(10);
        WorkerResults results(worker);
        worker.setOriginWords({QStringLiteral("Never.")}, "en", "zh-CN");
        worker.start();
        QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), 20000);
        QCoreApplication::processEvents();
        QCOMPARE(results.one.size(), 0);
        QCOMPARE(results.none, 1);
        const QList<StandInRequest> asked = m_server->requestsTo(kApi);
        QCOMPARE(asked.size(), TranslationWordApplyThread::kAttempts);
        for (const StandInRequest& request : asked)
            QTRY_VERIFY(m_server->abandoned(request));
    }

    void workerStopsMidWait() {
        TranslationWordApplyThread worker;
        worker.setReplyWaitMs(600000);
        WorkerResults results(worker);
        const QList<QVariantList>& one = results.one;
        const int& none = results.none;
        worker.setOriginWords({QStringLiteral("fault-stall.")}, "en", "zh-CN");
        worker.start();
        QTRY_COMPARE(m_server->hitCount(kApi), 1);
        worker.stopWordApplyThread();
        QTRY_VERIFY(worker.isFinished());
        QCoreApplication::processEvents();
        QCOMPARE(one.size() + none, 0);
    }

    // A stop that comes before the thread has begun its run still holds: the page's next run
    // and its destructor stop and wait at once after starting.
    void workerStoppedBeforeItsRunSendsNothing() {
        TranslationWordApplyThread worker;
        worker.setReplyWaitMs(600000);
        WorkerResults results(worker);
        worker.setOriginWords({QStringLiteral("fault-stall.")}, "en", "zh-CN");
        worker.stopWordApplyThread();
        worker.start();
        QVERIFY(worker.wait(20000));
        QCoreApplication::processEvents();
        QCOMPARE(results.one.size() + results.none, 0);
        QCOMPARE(m_server->hitCount(kApi), 0);
    }

    void contrastShowsParagraphs() {
        setContrast(true);
        translate(QStringLiteral("Hello. How are you?"));
        QTRY_COMPARE(result(), QStringLiteral("Hello.\n译文：Hello.\nHow are you?\n译文：How are you?"));
        QVERIFY(ui().pEOriginal->hasMouseTracking());
        QCOMPARE(ui().btnWordContrast->text(), QStringLiteral("取消对照"));
        QTRY_VERIFY(page()->wordApplyThread()->isFinished());
        QCOMPARE(msgBoxText(), QString());
    }

    // Switching contrast off mid-run leaves the pane to the normal request.
    void contrastOffMidRun() {
        setContrast(true);
        const QString text = QStringLiteral("Hello. fault-stall.");
        translate(text);
        QTRY_COMPARE(result(), QStringLiteral("Hello.\n译文：Hello."));
        QTRY_COMPARE(m_server->hitCount(kApi), 2);
        setContrast(false);
        QVERIFY(!page()->wordApplyThread());
        waitIdle();
        QCOMPARE(result(), translated(text));
        QCOMPARE(ui().btnWordContrast->text(), QStringLiteral("逐句对照"));
        QCOMPARE(msgBoxText(), QString());
    }

    // A new run right after a stopped one: nothing of the old run reaches the pane.
    void newRunAfterStoppedRun() {
        setContrast(true);
        translate(QStringLiteral("One. Two. Three. fault-stall."));
        translate(QStringLiteral("Alpha. Beta."));
        QTRY_COMPARE(result(), QStringLiteral("Alpha.\n译文：Alpha.\nBeta.\n译文：Beta."));
        QTRY_VERIFY(page()->wordApplyThread()->isFinished());
        QCoreApplication::processEvents();
        QCOMPARE(result(), QStringLiteral("Alpha.\n译文：Alpha.\nBeta.\n译文：Beta."));
        QCOMPARE(msgBoxText(), QString());
        // A sentence number outside this run's sentences is dropped.
        page()->onOneWordsApplyFinished(QStringLiteral("ovadi"), QStringLiteral("stray"), 2);
        page()->onOneWordsApplyFinished(QStringLiteral("ovadi"), QStringLiteral("stray"), -1);
        QCOMPARE(ui().pETranslation->document()->blockCount(), 4);
    }

    void contrastWithoutSentencesShowsNetworkError() {
        setContrast(true);
        translate(QString(2, QChar(0)));
        QTRY_COMPARE(msgBoxText(), str("failure_network_error"));
    }

    // Odd sources: no crash, and every sentence place lies inside the pane's text.
    void oddSources_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("blanks") << "   \t ";
        QTest::newRow("line feeds") << "\n\n\n";
        QTest::newRow("CR LF") << "One.\r\nTwo.\r\n";
        QTest::newRow("surrogates") << QString::fromUtf8("😀😀. 𠀀𠀀! x");
        QTest::newRow("markup") << "<b>bold</b>. <script>alert(1)</script>";
        QTest::newRow("long") << QString(100000, QLatin1Char('w'));
    }

    void oddSources() {
        QFETCH(QString, text);
        setContrast(true);
        translate(text);
        const QString shown = ui().pEOriginal->toPlainText();
        QVector<QString> sentences;
        QVector<ParaInfo> places;
        spiltWithSpChar(shown, sentences, places);
        for (const ParaInfo& place : places) {
            QVERIFY(place.start >= 0 && place.end <= shown.size());
            ui().pEOriginal->onTranslationMouseMoveLine(place.index);
            const QPair<int, int> range = ui().pEOriginal->highlightedRange();
            QVERIFY(range.first + range.second <= shown.size());
        }
        if (text.trimmed().isEmpty())
            QCOMPARE(m_server->hitCount(kApi), 0);
        else
            QTRY_VERIFY_WITH_TIMEOUT(page()->wordApplyThread()->isFinished(), 20000);
        // Each paragraph is two lines: the sentence and its translation.
        const int paragraphs = text.trimmed().isEmpty() ? 0 : int(places.size());
        QTRY_COMPARE(ui().pETranslation->document()->blockCount(), qMax(1, 2 * paragraphs));
    }

    // Hover links the panes by extra selections only: no undo step, no textChanged, no
    // scroll of the hovered pane.
    void contrastPanes() {
        setContrast(true);
        QStringList sentences{QStringLiteral("Hello."), QStringLiteral(" How are you?")};
        for (int i = 0; i < 30; ++i)
            sentences << QStringLiteral(" Sentence %1.").arg(i);
        translate(sentences.join(QString()));
        TranslationOriginTextEdit* source = ui().pEOriginal;
        TranslationTextEdit* target = ui().pETranslation;
        QTRY_COMPARE_WITH_TIMEOUT(target->document()->blockCount(), 2 * sentences.size(), 20000);
        QSignalSpy sourceChanged(source, &QTextEdit::textChanged);
        QSignalSpy targetChanged(target, &QTextEdit::textChanged);
        const int undo = source->document()->availableUndoSteps();
        const int sourceScroll = source->verticalScrollBar()->value();

        hover(source, 9);
        QCOMPARE(source->highlightedRange(), qMakePair(6, 12));
        QCOMPARE(target->verticalScrollBar()->value(),
                 int(target->document()
                         ->documentLayout()
                         ->blockBoundingRect(target->document()->findBlockByNumber(2))
                         .top()));
        hover(source, 5 + 6 * 14 + 8); // well inside a later sentence
        QVERIFY(target->verticalScrollBar()->value() > 0);
        QCOMPARE(source->verticalScrollBar()->value(), sourceScroll);

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(source, &leave);
        QCOMPARE(source->highlightedRange().second, 0);

        target->verticalScrollBar()->setValue(0);
        hover(target, 2);
        QCOMPARE(source->highlightedRange(), qMakePair(0, 5));
        QApplication::sendEvent(target, &leave);
        QCOMPARE(source->highlightedRange().second, 0);

        // Below the last line: the plain look, and the result pane stays where it is.
        hover(source, 9);
        const int targetScroll = target->verticalScrollBar()->value();
        hover(source, source->toPlainText().size());
        QCOMPARE(source->highlightedRange().second, 0);
        QCOMPARE(target->verticalScrollBar()->value(), targetScroll);

        // A held button: neither colour nor scroll until it is released.
        QTest::mousePress(source->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        hover(source, 9);
        QCOMPARE(source->highlightedRange().second, 0);
        QTest::mouseRelease(source->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        hover(source, 9);
        QCOMPARE(source->highlightedRange(), qMakePair(6, 12));

        QCOMPARE(sourceChanged.size(), 0);
        QCOMPARE(targetChanged.size(), 0);
        QCOMPARE(source->document()->availableUndoSteps(), undo);

        setContrast(false);
        QCOMPARE(source->highlightedRange().second, 0);
        target->verticalScrollBar()->setValue(0);
        hover(source, 9);
        QCOMPARE(source->highlightedRange().second, 0);
        QCOMPARE(target->verticalScrollBar()->value(), 0);
    }

    // A worker stopped before or during a run translates again once it is given new
    // sentences: the stop belongs to the run it was asked for.
    void workerRunsAgainAfterAStop() {
        TranslationWordApplyThread worker;
        worker.setReplyWaitMs(600000);
        WorkerResults results(worker);
        worker.setOriginWords({QStringLiteral("fault-stall.")}, "en", "zh-CN");
        worker.stopWordApplyThread();
        worker.start();
        QVERIFY(worker.wait(20000));
        worker.setOriginWords({QStringLiteral("Again.")}, "en", "zh-CN");
        worker.start();
        QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), 20000);
        QCoreApplication::processEvents();
        QCOMPARE(results.one.size(), 1);
        QCOMPARE(results.one.first(), (QVariantList{QStringLiteral("ovadi"), translated("Again."), 0}));
        QCOMPARE(results.none, 0);
    }

    // Each run of a worker starts afresh: its sentences are numbered from 0, and a run
    // without any sentence translated reports so after one that had some.
    void workerRunsAgainFromTheStart() {
        TranslationWordApplyThread worker;
        WorkerResults results(worker);
        const auto run = [&worker](const QVector<QString>& sentences) {
            worker.setOriginWords(sentences, "en", "zh-CN");
            worker.start();
            return QTest::qWaitFor([&worker] { return worker.isFinished(); }, 20000);
        };
        QVERIFY(run({QStringLiteral("One.")}));
        QVERIFY(run({QStringLiteral("Two."), QStringLiteral(" Three.")}));
        QCoreApplication::processEvents();
        QCOMPARE(results.one.size(), 3);
        QCOMPARE(results.one.at(1).at(1).toString(), translated("Two."));
        QCOMPARE(results.one.at(1).at(2).toInt(), 0);
        QCOMPARE(results.one.at(2).at(2).toInt(), 1);
        QCOMPARE(results.none, 0);
        QVERIFY(run({}));
        QCoreApplication::processEvents();
        QCOMPARE(results.none, 1);
    }
};

LEXORIN_TEST_MAIN(TestTranslation)
#include "tst_translation.moc"
