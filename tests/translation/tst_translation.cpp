#include "app/MsgBox.h"
#include "foundation/KeptUrl.h"
#include "foundation/Resource.h"
#include "foundation/SpeakerButton.h"
#include "tests/support/AnswerFaults.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/MessageLog.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestSeams.h"
#include "tests/translation/TranslationPageTest.h"
#include "translation/LanguageItemDelegate.h"
#include "translation/TranslationBox.h"
#include "translation/TranslationFunctionPage.h"
#include "translation/TranslationLanguage.h"
#include "translation/TranslationPage.h"
#include "translation/TranslationSpeech.h"
#include "ui_TranslationBox.h"
#include "ui_TranslationFunctionPage.h"
#include "ui_TranslationLanguage.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QCursor>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QNetworkReply>
#include <QPainter>
#include <QStringListModel>

using namespace TranslationTest;

namespace {
// The form as the service expects it, written out here from its description.
QByteArray expectedBody(const QList<QPair<QByteArray, QByteArray>>& fields) {
    // The same boundary stands in the content-type header checked by requestIsSignedMultipart. In
    // the body each delimiter has two more dashes in front, so a field "to" with value "en"
    // becomes: delimiter line, three header lines, an empty line, "en" and a line end.
    const QByteArray boundary = "*****{AA623C8E-6B38-78E6-BF12-F8AB0F15909C}*****";
    QByteArray body;
    for (const auto& field : fields)
        body += "--" + boundary +
                "\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Disposition: form-data; "
                "name=\"" +
                field.first + "\"\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" + field.second + "\r\n";
    // The closing delimiter differs from the others by the two dashes after it. With no fields the
    // body would be this line alone.
    return body + "--" + boundary + "--\r\n";
}
} // namespace

// The page in normal mode: its request and answers, speech, languages and look.
class TestTranslation : public TranslationPageTest {
    Q_OBJECT
private slots:
    // The form goes out byte for byte as the service reads it, signed, with its headers.
    void requestIsSignedMultipart() {
        // Row 1 with the Chinese side as source gives zh-CN into en. Both codes appear in the body
        // and in the signature, so the pair has to be set before the text is sent.
        ui().wgtTranslationBox->languageListViewItemClicked(1, true);
        // Quotes, an ampersand, Chinese, a line break and the beginning of a delimiter: none of
        // them may be escaped or end the txt part early. The last line only resembles the
        // boundary, since it breaks off before the brace.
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
        // The length counts bytes, not characters: 你好 is two characters but six bytes in UTF-8.
        QCOMPARE(request.header("content-length"), QByteArray::number(request.body.size()));
        // The pattern steps over the one header line that follows the field's name, then over the
        // empty line, and captures the digits. The timestamp differs from request to request, so
        // it is read from the body and put into the expected signature and form.
        const QRegularExpression stamp(QStringLiteral("name=\"timestamp\"\r\n[^\r]*\r\n\r\n(\\d+)\r\n"));
        const QString timestamp = stamp.match(QString::fromUtf8(request.body)).captured(1);
        QVERIFY(!timestamp.isEmpty());
        // The text is read back from the pane instead of repeating the literal, because a text
        // document turns CR LF into a single line feed and the page sends what the pane holds.
        const QByteArray txt = ui().pEOriginal->toPlainText().toUtf8();
        // The signature is the lower-case hex MD5 of the key field's value, the UTF-8 text, the
        // source language, the target language, a fixed string and the timestamp, joined without
        // separators. A change in the order of the pieces gives a different digest.
        const QByteArray sign = QCryptographicHash::hash("304712" + txt + "zh-CN" + "en" +
                                                             "73kqzvbnmxrtp9wly" + timestamp.toLatin1(),
                                                         QCryptographicHash::Md5)
                                    .toHex();
        const QRegularExpression uuid(QStringLiteral("name=\"uuid\"\r\n[^\r]*\r\n\r\n([^\r]+)\r\n"));
        const QByteArray id = uuid.match(QString::fromUtf8(request.body)).captured(1).toUtf8();
        QVERIFY(!id.isEmpty());
        // The whole body is compared at once, so an extra field, a changed part header or another
        // order fails as much as a wrong value. The fields stand in alphabetical order by name.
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
        // The typed text selects the answer: a "fault-" word names a failure, and what follows
        // "fault-body " is the answer itself. Three outcomes must stay apart: a broken or refused
        // answer shows the internal error in the pane, a failed transfer shows the network text
        // there, and the word limit leaves the pane empty and speaks through the message box.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("box");
        // The colon is there even when the answer brings no usable message, so those rows expect
        // the bare prefix.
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
        // 1e20 is a whole number but far beyond the largest int, 2147483647, so it must neither
        // wrap round to some code nor be read as 0.
        QTest::newRow("error past an int") << R"(fault-body {"error":1e20,"out":"x"})" << internal << ""
                                           << "";
        // The partner mark alone earns no credit: without a text to show, the credit label stays
        // empty. The next row checks the same with "out" left out altogether.
        QTest::newRow("out a number")
            << R"(fault-body {"error":0,"out":5,"smt_use":"partner"})" << internal << ""
            << "";
        QTest::newRow("no out") << R"(fault-body {"error":0,"smt_use":"partner"})" << internal << ""
                                << "";
        // Any code other than 0 is an error, below zero too. The message is shown and the "out"
        // beside it is ignored.
        QTest::newRow("negative error") << R"(fault-body {"error":-3,"errmsg":"below","out":"x"})"
                                        << internal + QStringLiteral("below") << ""
                                        << "";
        QTest::newRow("errmsg not text") << R"(fault-body {"error":2,"errmsg":7})" << internal << ""
                                         << "";
        // A word-limit code counts only as a number. Given as text it is ignored, so the
        // translation "x" is shown and no box opens.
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
        // A leftover credit is planted so that the rows expecting an empty label prove that it was
        // cleared, not merely never set.
        ui().labFrom->setText(QStringLiteral("stale"));
        translate(text);
        QVERIFY(page()->isBusy());
        waitIdle();
        // The end of the busy state does not prove that the timer was stopped, as
        // lateAnswerReplacesTimeout shows a page that is idle with its timer running.
        QVERIFY(!page()->requestTimer().isActive());
        QCOMPARE(result(), shown);
        QCOMPARE(ui().labFrom->text(), credit);
        // The box may fill a little after the request ends, hence the polling. For rows without a
        // box the expected text is empty and the comparison can pass at once.
        QTRY_COMPARE_WITH_TIMEOUT(msgBoxText(), box, kPatientMs);
        // Qt sends a request again once when a kept-alive connection closes unanswered.
        QVERIFY(m_server->hitCount(kApi) == 1 ||
                (text == QLatin1String("fault-closed") && m_server->hitCount(kApi) == 2));
    }

    // The stand-in translates its sample texts as the service would, into the chosen
    // language; any other text comes back marked as translated.
    void sampleTexts_data() {
        // "language" is the row handed to the language box and "fromChinese" the direction. Row 0
        // leaves the direction to the text: with the same flag, English comes back as Chinese and
        // Chinese as English.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("fromChinese");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the dictionary's sample text") << "how are you today" << 0 << true << "你今天好吗";
        QTest::newRow("sentences, line by line")
            << "Good morning. How are you today?\nHello." << 1 << false << "早上好。你今天好吗？\n你好。";
        QTest::newRow("Chinese into English") << "你好" << 1 << true << "Hello";
        QTest::newRow("a daily sentence")
            << "Listen twice as much as you speak." << 0 << true << "多听少说。";
        QTest::newRow("a daily sentence back")
            << "多听少说。" << 0 << true << "Listen twice as much as you speak.";
        QTest::newRow("into another language") << "你好" << 5 << true << translated("你好");
        // "Hello." is known on its own, as an earlier row shows, but one unknown sentence sends
        // the whole text back marked instead of half translated.
        QTest::newRow("a sentence not among them")
            << "Hello. Goodbye." << 0 << true << translated("Hello. Goodbye.");
    }

    void sampleTexts() {
        QFETCH(QString, text);
        QFETCH(int, language);
        QFETCH(bool, fromChinese);
        QFETCH(QString, shown);
        ui().wgtTranslationBox->languageListViewItemClicked(language, fromChinese);
        translate(text);
        waitIdle();
        QCOMPARE(result(), shown);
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
        // The page has already given up by now. The server notices the closed connection only when
        // its own side sees it, so this is polled and not compared once.
        QTRY_VERIFY_WITH_TIMEOUT(m_server->abandoned(m_server->requestsTo(kApi).last()), kPatientMs);
    }

    void secondTranslateWhileBusySendsNothing() {
        translate(QStringLiteral("first"));
        // The old text makes the effect of the second click visible: it empties the pane although
        // it sends no request, and the first answer then fills the pane as usual.
        ui().pETranslation->setPlainText(QStringLiteral("old"));
        QTest::mouseClick(ui().btnTranslation, Qt::LeftButton);
        QCOMPARE(result(), QString()); // cleared all the same
        waitIdle();
        QCOMPARE(m_server->hitCount(kApi), 1);
        QCOMPARE(result(), translated("first"));
    }

    // The time-out text stands until the answer comes.
    void lateAnswerReplacesTimeout() {
        m_server->hold(kApi, {}, 1);
        translate(QStringLiteral("late"));
        // Once the server holds the request, the answer is certain to be outstanding when the
        // time-out comes.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount(kApi), 1, kPatientMs);
        // The slot is called by hand, so the test does not sit out the real limit. The timer
        // therefore still runs afterwards, and it is the answer that stops it.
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
        // The case makes a page of its own because it deletes it, leaving the fixture's page
        // alone.
        auto* other = new TranslationPage;
        TranslationFunctionPage* busy = other->functionPage();
        busy->ui().pEOriginal->setPlainText(QStringLiteral("One. Two. Three."));
        QTest::mouseClick(busy->ui().btnTranslation, Qt::LeftButton);
        busy->onBtnTranslationContrast();
        // Two held requests mean that the normal translation and a sentence of the contrast run
        // are both open. The run asks its sentences one after another, so the rest of the text
        // adds none while the first is held.
        QTRY_VERIFY_WITH_TIMEOUT(m_server->heldCount(kApi) >= 2, kPatientMs);
        QVERIFY(busy->isBusy());
        // Nothing is compared after this line: the case passes if the deletion neither hangs on
        // the held answers nor crashes in a late slot.
        delete other;
        m_server->stopHolding(kApi);
        // Emptying the held requests until drop() reports none left keeps them from showing up in
        // the next case.
        while (m_server->drop(kApi)) {
        }
    }

    // A request after a time-out aborts the one still open, whose failure shows and ends the
    // busy state; the new answer then replaces it.
    void abortedReplyShowsAsFailure() {
        TestSeams::setRequestTimeoutMs(*page(), 50);
        translate(QStringLiteral("fault-stall"));
        QTRY_COMPARE_WITH_TIMEOUT(result(), str("translation_timeout"), kPatientMs);
        QVERIFY(!page()->isBusy());
        // The normal limit has to be back before the second request. With 50 ms the held answer
        // would time out as well, and the time-out text would hide the failure looked for here.
        TestSeams::setRequestTimeoutMs(*page(), TranslationFunctionPage::kRequestTimeoutMs);
        // Holding the new answer keeps the aborted request's failure on show. Without it the new
        // translation could replace the text before it is seen.
        m_server->hold(kApi, {}, 1);
        translate(QStringLiteral("after"));
        QTRY_COMPARE_WITH_TIMEOUT(result(), str("translation_need_network"), kPatientMs);
        QVERIFY(!page()->isBusy());
        QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount(kApi), 1, kPatientMs);
        QVERIFY(m_server->release(kApi));
        QTRY_COMPARE_WITH_TIMEOUT(result(), translated("after"), kPatientMs);
    }

    void closedPort() {
        const ClosedPort closed;
        const QString table =
            TestEnvironment::makeFolder(QStringLiteral("closed")) + QStringLiteral("/url.json");
        QFile file(table);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"fyapi_ovadi\":\"http://127.0.0.1:" + QByteArray::number(closed.port()) +
                   "/api.php\"}");
        // Closing writes the buffered text to disk, which must happen before the table is loaded
        // below.
        file.close();
        const QByteArray previous = qgetenv(Resource::kUrlTableVariable);
        qputenv(Resource::kUrlTableVariable, QFile::encodeName(table));
        // Changing the variable is not enough: the table must be read again and the addresses
        // already kept must be forgotten. The same two steps follow when the old value is put
        // back.
        Resource::getSharedResource()->loadStrings();
        TestSeams::forgetKeptUrls();
        translate(QStringLiteral("nobody there"));
        waitIdle();
        // The old table returns before the comparison, because a failing QCOMPARE leaves the
        // function at once and later cases would go on asking the closed port.
        qputenv(Resource::kUrlTableVariable, previous);
        Resource::getSharedResource()->loadStrings();
        TestSeams::forgetKeptUrls();
        QCOMPARE(result(), str("translation_need_network"));
    }

    void enterTranslatesAndBreaksTheLine() {
        ui().pEOriginal->setPlainText(QStringLiteral("key"));
        // With the cursor at the end, the line break lands behind the text and does not split it.
        ui().pEOriginal->moveCursor(QTextCursor::End);
        QTest::keyClick(ui().pEOriginal, Qt::Key_Return);
        waitIdle();
        QCOMPARE(ui().pEOriginal->toPlainText(), QStringLiteral("key\n"));
        QCOMPARE(m_server->hitCount(kApi), 1);
        // The break stays in the source pane, but the answer shown is the one for "key" without
        // it.
        QCOMPARE(result(), translated("key"));
    }

    void clearCopyAndCredit() {
        translate(QStringLiteral("partner copy"));
        waitIdle();
        QCOMPARE(ui().labFrom->text(), str("from_partner"));
        QTest::mouseClick(ui().btnCopyTranslation, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), translated("partner copy"));
        QTRY_COMPARE_WITH_TIMEOUT(msgBoxText(), str("copy_success"), kPatientMs);
        // A result of nothing but blanks counts as none, so the partner credit must vanish with
        // it.
        ui().pETranslation->setPlainText(QStringLiteral("  "));
        QCOMPARE(ui().labFrom->text(), QString());
        QTest::mouseClick(ui().btnDelete, Qt::LeftButton);
        QVERIFY(!ui().pETranslation->isEnabled());
        QCOMPARE(ui().pEOriginal->toPlainText(), QString());
        // With the pane cleared and disabled, copying reports that there is nothing to copy.
        QTest::mouseClick(ui().btnCopyTranslation, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(msgBoxText(), str("copy_nocontent"), kPatientMs);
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
        // The sheet belongs to the whole application, so skin 1 is set again at the end for the
        // cases that follow.
        qApp->setStyleSheet(sheet(skin));
        QPushButton* button = ui().btnTranslation;
        // Grabbing renders the button afresh at each call, so the same function reads every state.
        // The point lies near the left edge at half height, as the middle could hit the caption.
        const auto ground = [button] { return button->grab().toImage().pixelColor(4, button->height() / 2); };
        QCOMPARE(ground(), QColor(QStringLiteral("#0988e9")));
        // The pointer itself, so that the X server reports it over the button.
        QCursor::setPos(button->mapToGlobal(button->rect().center()));
        QTRY_COMPARE_WITH_TIMEOUT(ground(), QColor(QStringLiteral("#0a94ff")), kPatientMs);
        // Setting the button down shows the pressed look without a click, which would start a
        // translation. The pointer is still over it, so pressed must win over hovered.
        button->setDown(true);
        QCOMPARE(ground(), QColor(QStringLiteral("#0181e4")));
        button->setDown(false);
        QCursor::setPos(ui().pEOriginal->mapToGlobal(QPoint(5, 5)));
        QTRY_COMPARE_WITH_TIMEOUT(ground(), QColor(QStringLiteral("#0988e9")), kPatientMs);
        qApp->setStyleSheet(sheet(1));
    }

    // A pasted page keeps its formatting.
    void pastedPageKeepsItsLook() {
        // The clipboard offers the page both as HTML and as plain text, and the pane has to take
        // the HTML. The clipboard takes ownership of the object, so it is not deleted here.
        auto* mime = new QMimeData;
        mime->setHtml(QStringLiteral("<p><b>bold</b> <i>page</i></p>"));
        mime->setText(QStringLiteral("bold page"));
        QApplication::clipboard()->setMimeData(mime);
        ui().pEOriginal->paste();
        QCOMPARE(ui().pEOriginal->toPlainText(), QStringLiteral("bold page"));
        // Qt writes bold as weight 600 when it exports HTML, so this finds the formatting and not
        // just the word.
        QVERIFY(ui().pEOriginal->toHtml().contains(QLatin1String("font-weight:600")));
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
        // The odd capitals, here and in "AUTO" below, check that the code is matched without
        // regard to case.
        QTest::newRow("fr-FR") << "FR-fr"
                               << "x"
                               << "tts_lan=5";
        QTest::newRow("ja-JP") << "ja-JP"
                               << "x"
                               << "tts_lan=6";
        QTest::newRow("ko-KR") << "ko-KR"
                               << "x"
                               << "tts_lan=7";
        // Some Chinese in a mixed text is enough for "auto" to choose the Chinese voice.
        QTest::newRow("auto Chinese") << "auto"
                                      << "hello 世界"
                                      << "tts_lan=8";
        QTest::newRow("auto Latin") << "AUTO"
                                    << "hello"
                                    << "tts_lan=1";
        // Only "auto" looks at the text. An unknown code falls back to 1, even for Chinese words.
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

    // Every speech is asked of the service: one encoded word, its language, signed with the
    // time of the asking.
    void speechIsAskedOfTheService_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("lan");
        // Left unencoded, the ampersand would begin a new parameter and the hash sign would end
        // the query, so the word would arrive cut short.
        QTest::newRow("blanks and signs") << "a b & c #d" << 0 << "1";
        QTest::newRow("Chinese auto") << "你好 世界" << 0 << "8";
        QTest::newRow("Japanese") << "こんにちは" << 5 << "6";
    }

    void speechIsAskedOfTheService() {
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(QString, lan);
        // The language is picked before the text goes in: a pick with text in the pane asks for a
        // translation, as languagePicks shows, and this case expects none.
        ui().wgtTranslationBox->languageListViewItemClicked(row, false);
        // The blanks and the line feed round the text must be gone from the "word" parameter,
        // while those inside it stay.
        ui().pEOriginal->setPlainText(QStringLiteral("  ") + text + QStringLiteral("\n"));
        page()->pronounce(true);
        QTRY_COMPARE_WITH_TIMEOUT(speechRequests(m_server).size(), 1, kPatientMs);
        const StandInRequest request = speechRequests(m_server).first();
        QCOMPARE(request.param(QStringLiteral("word")), text);
        QCOMPARE(request.param(QStringLiteral("tts_lan")), lan);
        QVERIFY(!request.param(QStringLiteral("timestamp")).isEmpty());
        QVERIFY(StandInServer::signatureValid(request.query));
        QCOMPARE(m_server->hitCount(kApi), 0);
    }

    // Hovering a speaker speaks, and aborts the translation still on its way.
    void hoverSpeaksAndAbortsTheTranslation() {
        m_server->hold(kApi, {}, 1);
        const QString text = QStringLiteral("hover %1").arg(QDateTime::currentMSecsSinceEpoch());
        translate(text);
        QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount(kApi), 1, kPatientMs);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(ui().btnPronOriginal, &enter);
        QTRY_COMPARE_WITH_TIMEOUT(speechRequests(m_server).size(), 1, kPatientMs);
        QCOMPARE(speechRequests(m_server).first().param(QStringLiteral("word")), text);
        // The abort ends the translation as a network failure, though its answer was only being
        // held. The server learns of the closed connection a little later, so that check polls.
        QCOMPARE(result(), str("translation_need_network"));
        QVERIFY(!page()->isBusy());
        QTRY_VERIFY_WITH_TIMEOUT(m_server->abandoned(m_server->requestsTo(kApi).first()), kPatientMs);
    }

    // Each pane's own speaker is the player's play control: speaking the other pane returns
    // it to its idle look, the form's sheet, without an icon.
    void speakersHandOverThePlayState() {
        SpeakerButton* original = ui().btnPronOriginal;
        const QString formSheet = original->styleSheet();
        QCOMPARE(original->iconSize(), QSize(26, 26));
        ui().pEOriginal->setPlainText(QStringLiteral("source %1").arg(QDateTime::currentMSecsSinceEpoch()));
        page()->pronounce(true);
        // The playing look is set by hand, so the case does not depend on sound being played.
        original->setPlayStyleSheet(true);
        QVERIFY(original->playingAudio());
        ui().pETranslation->setPlainText(
            QStringLiteral("result %1").arg(QDateTime::currentMSecsSinceEpoch()));
        page()->pronounce(false);
        QVERIFY(!original->playingAudio());
        QVERIFY(original->icon().isNull());
        QCOMPARE(original->styleSheet(), formSheet);
        // The first speech was asked for as well: taking the play state from a speaker does not
        // undo its request.
        QTRY_COMPARE_WITH_TIMEOUT(speechRequests(m_server).size(), 2, kPatientMs);
    }

    void languagePopup() {
        TranslationBox* box = ui().wgtTranslationBox;
        QWidget* frame = box->ui().wgtLanguage;
        QTest::mousePress(frame, Qt::LeftButton);
        TranslationLanguage* popup = box->languageWidget();
        QVERIFY(popup);
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kPatientMs);
        // The popup's top left corner lies on the frame's bottom left one: a frame 30 pixels high
        // puts it 30 pixels below the frame's top.
        QCOMPARE(popup->pos(), frame->mapToGlobal(QPoint(0, frame->height())));
        popup->hide();
        QEvent focusOut(QEvent::FocusOut);
        // The frame is told that it lost the focus, as happens when the user turns elsewhere. The
        // next press must open the popup again and not count as the one that closes it.
        QApplication::sendEvent(frame, &focusOut);
        QTest::mousePress(frame, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kPatientMs);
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
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kPatientMs);
        QListView* list = chinese ? popup->ui().listViewChinese : popup->ui().listViewOther;
        QListView* otherList = chinese ? popup->ui().listViewOther : popup->ui().listViewChinese;
        // A row is selected in the other list first, so that the check below proves that a pick
        // clears it. Only one of the two lists may show a selection.
        otherList->setCurrentIndex(otherList->model()->index(0, 0));
        // Row 4 of the list is the fifth pair and has picture number 5. The box's own numbering
        // starts with automatic detection at 0, so Japanese is 5 there too.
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
        // The empty line before and the line end after make this a whole field value. The text is
        // "pick" and the source is the other language, so only the "to" field can match.
        QVERIFY(m_server->requestsTo(kApi).first().body.contains("\r\n\r\n" + to.toLatin1() + "\r\n"));

        QTest::mousePress(box->ui().wgtLanguage, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kPatientMs);
        // Choosing automatic detection sends nothing, unlike picking a pair: the pane keeps the
        // earlier answer, and the label shows words in place of a picture.
        QTest::mouseClick(popup->ui().lblAuto, Qt::LeftButton);
        QCOMPARE(box->languageFrom(), QStringLiteral("auto"));
        QCOMPARE(box->languageTo(), QStringLiteral("auto"));
        QCOMPARE(box->ui().lblLanguage->text(), QStringLiteral("自动检测"));
        QVERIFY(!popup->isVisible());
        QVERIFY(!page()->isBusy()); // a request would be on its way
        QCOMPARE(result(), translated("pick"));
    }

    // A missing picture leaves its row blank; rows outside the six are not painted. Each row
    // writes its size to the debug output.
    void missingPairPictureIsBlank() {
        // Pictures are numbered from 1, so number 2 belongs to the second row, index 1 in the
        // model.
        const QString path = LanguageItemDelegate::picturePath(true, 2);
        QVERIFY(QFile::exists(path));
        const QString aside = path + QStringLiteral(".aside");
        QVERIFY(QFile::rename(path, aside));
        // Seven rows, one more than there are pairs, so that index 6 is valid in the model but
        // outside the painted range.
        QStringListModel model(QVector<QString>(7, QStringLiteral("中       德")).toList());
        LanguageItemDelegate delegate(nullptr, true);
        const MessageLog log({QStringLiteral("lexorin.page")});
        QImage image(74, 22, QImage::Format_ARGB32);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        // The three results stand for row 0 with its picture, row 1 whose picture is gone, and row
        // 6 past the last pair. Each starts as blank, and a single pixel that is not white turns
        // it false.
        bool blank[3] = {true, true, true};
        for (int i = 0; i < 3; ++i) {
            // The image is used again for each row, so the white ground must be renewed or row 0's
            // picture would still be there.
            image.fill(Qt::white);
            QPainter painter(&image);
            delegate.paint(&painter, option, model.index(i == 2 ? 6 : i, 0));
            // Painting has to be finished before the pixels are read.
            painter.end();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    blank[i] = blank[i] && image.pixel(x, y) == qRgb(255, 255, 255);
        }
        // The picture goes back before the checks, since a failing one returns from the function
        // and would leave the file renamed.
        QFile::rename(aside, path);
        QVERIFY(log.contains(QStringLiteral("rect width = 74 height = 22")));
        QVERIFY(!blank[0]);
        QVERIFY(blank[1]);
        QVERIFY(blank[2]);
    }
};

LEXORIN_TEST_MAIN(TestTranslation)
#include "tst_translation.moc"
