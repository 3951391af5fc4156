#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestSeams.h"
#include "tests/translation/TranslationPageTest.h"
#include "translation/SentenceSplitter.h"
#include "translation/TranslationFunctionPage.h"
#include "translation/TranslationPage.h"
#include "translation/TranslationWordApplyThread.h"
#include "ui_TranslationFunctionPage.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>

using namespace TranslationTest;

// The page sentence by sentence: each source sentence over its translation, the panes
// linked by hover.
class TestContrast : public TranslationPageTest {
    Q_OBJECT
private slots:
    void contrastShowsParagraphs() {
        setContrast(true);
        translate(QStringLiteral("Hello. How are you?"));
        QTRY_COMPARE_WITH_TIMEOUT(result(), QStringLiteral("Hello.\n你好。\n How are you?\n你好吗？"),
                                  kPatientMs);
        QVERIFY(ui().pEOriginal->hasMouseTracking());
        QCOMPARE(ui().btnWordContrast->text(), QStringLiteral("取消对照"));
        QTRY_VERIFY_WITH_TIMEOUT(page()->wordApplyThread()->isFinished(), kPatientMs);
        QCOMPARE(msgBoxText(), QString());
    }

    // Switching contrast off mid-run leaves the pane to the normal request; the run goes on,
    // and what it still brings is dropped.
    void contrastOffMidRun() {
        setContrast(true);
        m_server->hold(kApi, [](const StandInRequest& request) {
            return request.body.contains("\r\n\r\n How are you?\r\n");
        });
        translate(QStringLiteral("Hello. How are you?"));
        QTRY_COMPARE_WITH_TIMEOUT(result(), QStringLiteral("Hello.\n你好。"), kPatientMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount(kApi), 1, kPatientMs);
        setContrast(false);
        QVERIFY(page()->wordApplyThread() && !page()->wordApplyThread()->isFinished());
        waitIdle();
        QCOMPARE(result(), QStringLiteral("你好。你好吗？"));
        QCOMPARE(ui().btnWordContrast->text(), QStringLiteral("逐句对照"));
        QVERIFY(m_server->release(kApi));
        QTRY_VERIFY_WITH_TIMEOUT(page()->wordApplyThread()->isFinished(), kPatientMs);
        QCoreApplication::processEvents();
        QCOMPARE(result(), QStringLiteral("你好。你好吗？"));
        QCOMPARE(msgBoxText(), QString());
    }

    // A new run right after one that has brought nothing yet: the stopped run says so, and
    // nothing of it reaches the pane.
    void newRunAfterStoppedRun() {
        setContrast(true);
        m_server->hold(
            kApi, [](const StandInRequest& request) { return request.body.contains("\r\n\r\nOne.\r\n"); });
        // The held sentence ends its wait by the time limit, the page's new run waiting for it.
        TestSeams::setSentenceWaits(*page(), 200, 20);
        translate(QStringLiteral("One. Two."));
        QTRY_VERIFY_WITH_TIMEOUT(m_server->heldCount(kApi) >= 1, kPatientMs);
        TestSeams::setSentenceWaits(*page(), kPatientMs, 20);
        translate(QStringLiteral("Alpha. Beta."));
        const QString shown = QStringLiteral("Alpha.\n译文：Alpha.\n Beta.\n译文： Beta.");
        QTRY_COMPARE_WITH_TIMEOUT(result(), shown, kPatientMs);
        QTRY_VERIFY_WITH_TIMEOUT(page()->wordApplyThread()->isFinished(), kPatientMs);
        QCoreApplication::processEvents();
        QCOMPARE(result(), shown);
        QCOMPARE(msgBoxText(), str("failure_network_error"));
        // A sentence number outside this run's sentences is dropped.
        page()->onOneWordsApplyFinished(QStringLiteral("ovadi"), QStringLiteral("stray"), 2);
        page()->onOneWordsApplyFinished(QStringLiteral("ovadi"), QStringLiteral("stray"), -1);
        QCOMPARE(ui().pETranslation->document()->blockCount(), 4);
    }

    void contrastWithoutSentencesShowsNetworkError() {
        setContrast(true);
        translate(QString(2, QChar(0)));
        QTRY_COMPARE_WITH_TIMEOUT(msgBoxText(), str("failure_network_error"), kPatientMs);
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
            QTRY_VERIFY_WITH_TIMEOUT(page()->wordApplyThread()->isFinished(), kPatientMs);
        // Each paragraph is two lines: the sentence and its translation.
        const int paragraphs = text.trimmed().isEmpty() ? 0 : int(places.size());
        QTRY_COMPARE_WITH_TIMEOUT(ui().pETranslation->document()->blockCount(), qMax(1, 2 * paragraphs),
                                  kPatientMs);
    }

    // Hover colours the source sentence in the text itself, whose words stay as they are,
    // and scrolls neither the hovered pane nor the result pane's text.
    void contrastPanes() {
        setContrast(true);
        QStringList sentences{QStringLiteral("Hello."), QStringLiteral(" How are you?")};
        for (int i = 0; i < 30; ++i)
            sentences << QStringLiteral(" Sentence %1.").arg(i);
        translate(sentences.join(QString()));
        TranslationOriginTextEdit* source = ui().pEOriginal;
        TranslationTextEdit* target = ui().pETranslation;
        QTRY_COMPARE_WITH_TIMEOUT(target->document()->blockCount(), 2 * sentences.size(), kPatientMs);
        const QString sourceText = source->toPlainText();
        QSignalSpy targetChanged(target, &QTextEdit::textChanged);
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

        // A result paragraph colours its sentence and brings the user's cursor to it.
        target->verticalScrollBar()->setValue(0);
        hover(target, 2);
        QCOMPARE(source->highlightedRange(), qMakePair(0, 5));
        hover(target, target->document()->findBlockByNumber(2).position() + 2);
        QCOMPARE(source->highlightedRange(), qMakePair(6, 12));
        QCOMPARE(source->textCursor().position(), 6);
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

        QCOMPARE(source->toPlainText(), sourceText);
        QCOMPARE(targetChanged.size(), 0);

        setContrast(false);
        QCOMPARE(source->highlightedRange().second, 0);
        target->verticalScrollBar()->setValue(0);
        hover(source, 9);
        QCOMPARE(source->highlightedRange().second, 0);
        QCOMPARE(target->verticalScrollBar()->value(), 0);
    }
};

LEXORIN_TEST_MAIN(TestContrast)
#include "tst_contrast.moc"
