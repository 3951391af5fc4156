#include "tests/support/AnswerFaults.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/translation/TranslationPageTest.h"
#include "translation/SentenceSplitter.h"
#include "translation/TranslationWordApplyThread.h"

using namespace TranslationTest;

namespace {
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
} // namespace

// Sentences: how a source splits into them, and the worker that translates them one by one.
class TestSentences : public QObject {
    Q_OBJECT
private:
    StandInServer* m_server = nullptr;

private slots:
    void initTestCase() { m_server = StandInFixture::start(); }
    void init() { StandInFixture::newCase(); }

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

    // Sentences come back in order; one failing twice is asked three times.
    void workerOrderAndRetries() {
        const QString failing = QStringLiteral("fail-twice %1.").arg(QDateTime::currentMSecsSinceEpoch());
        TranslationWordApplyThread worker;
        worker.setReplyWaitMs(kPatientMs);
        worker.setRetryPauseMs(10);
        WorkerResults results(worker);
        const QList<QVariantList>& one = results.one;
        const int& none = results.none;
        worker.setOriginWords({QStringLiteral("First."), failing, QStringLiteral(" Third.")}, "en", "zh-CN");
        worker.start();
        // The results come to this thread as queued signals: wait with the event loop running.
        QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), kPatientMs);
        QCoreApplication::processEvents();
        QCOMPARE(one.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(one.at(i).at(2).toInt(), i);
        QCOMPARE(one.at(1).at(1).toString(), translated(failing));
        QCOMPARE(none, 0);
        QCOMPARE(worker.requestsPosted(), 5);
        QVERIFY(m_server->hitCount(kApi) <= 5);
    }

    void workerGivesUpAfterThreeAttempts() {
        TranslationWordApplyThread worker;
        worker.setReplyWaitMs(kPatientMs);
        worker.setRetryPauseMs(10);
        WorkerResults results(worker);
        const QList<QVariantList>& one = results.one;
        const int& none = results.none;
        worker.setOriginWords(
            {QStringLiteral("Fine."), QStringLiteral(" fail-always."), QStringLiteral(" Never.")}, "en",
            "zh-CN");
        worker.start();
        QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), kPatientMs);
        QCoreApplication::processEvents();
        QCOMPARE(one.size(), 1);
        QCOMPARE(none, 1);
        QCOMPARE(worker.requestsPosted(), 1 + TranslationWordApplyThread::kAttempts);
        QVERIFY(m_server->hitCount(kApi) <= 1 + TranslationWordApplyThread::kAttempts);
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
        worker.setReplyWaitMs(kPatientMs);
        worker.setRetryPauseMs(10);
        WorkerResults results(worker);
        worker.setOriginWords({sentence}, "en", "zh-CN");
        worker.start();
        QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), kPatientMs);
        QCoreApplication::processEvents();
        QCOMPARE(results.one.size(), from.isEmpty() ? 0 : 1);
        QCOMPARE(results.none, from.isEmpty() ? 1 : 0);
        const int attempts = from.isEmpty() ? TranslationWordApplyThread::kAttempts : 1;
        QCOMPARE(worker.requestsPosted(), attempts);
        QVERIFY(m_server->hitCount(kApi) <= attempts);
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
        // The short wait only where it is what ends the attempt; the cap ends the others.
        worker.setReplyWaitMs(AnswerFaults::failsByTimeOut(fault) ? 1000 : kPatientMs);
        worker.setRetryPauseMs(10);
        WorkerResults results(worker);
        worker.setOriginWords({QStringLiteral("Never.")}, "en", "zh-CN");
        worker.start();
        QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), kPatientMs);
        QCoreApplication::processEvents();
        QCOMPARE(results.one.size(), 0);
        QCOMPARE(results.none, 1);
        QCOMPARE(worker.requestsPosted(), TranslationWordApplyThread::kAttempts);
        // An attempt given up before its request was through reaches the stand-in late or never.
        const QList<StandInRequest> asked = m_server->requestsTo(kApi);
        QVERIFY(asked.size() <= TranslationWordApplyThread::kAttempts);
        for (const StandInRequest& request : asked)
            QTRY_VERIFY_WITH_TIMEOUT(m_server->abandoned(request), kPatientMs);
    }

    // A stop ends the run once the sentence in hand is done with: its answer still counts,
    // and nothing more is asked, not even again after a failure.
    void workerStopsAfterTheSentenceInHand_data() {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("translated");
        QTest::newRow("translated") << "First." << true;
        QTest::newRow("failed") << "fail-always." << false;
    }

    void workerStopsAfterTheSentenceInHand() {
        QFETCH(QString, sentence);
        QFETCH(bool, translated);
        m_server->hold(kApi, {}, 1);
        TranslationWordApplyThread worker;
        worker.setReplyWaitMs(600000);
        worker.setRetryPauseMs(10);
        WorkerResults results(worker);
        worker.setOriginWords({sentence, QStringLiteral(" Second.")}, "en", "zh-CN");
        worker.start();
        QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount(kApi), 1, kPatientMs);
        worker.stopWordApplyThread();
        QVERIFY(!worker.isFinished());
        QVERIFY(m_server->release(kApi));
        QVERIFY(worker.wait(kPatientMs));
        QCoreApplication::processEvents();
        QCOMPARE(results.one.size(), translated ? 1 : 0);
        QCOMPARE(results.none, translated ? 0 : 1);
        QCOMPARE(worker.requestsPosted(), 1);
    }

    // A stop that comes before the thread has begun its run still holds: the page's next run
    // and its destructor stop and wait at once after starting. The run says that no sentence
    // came back.
    void workerStoppedBeforeItsRunSendsNothing() {
        TranslationWordApplyThread worker;
        worker.setReplyWaitMs(600000);
        WorkerResults results(worker);
        worker.setOriginWords({QStringLiteral("fault-stall.")}, "en", "zh-CN");
        worker.stopWordApplyThread();
        worker.start();
        QVERIFY(worker.wait(kPatientMs));
        QCoreApplication::processEvents();
        QCOMPARE(results.one.size(), 0);
        QCOMPARE(results.none, 1);
        QCOMPARE(worker.requestsPosted(), 0);
        QCOMPARE(m_server->hitCount(kApi), 0);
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
        QCOMPARE(results.none, 1); // the stopped run's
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

LEXORIN_TEST_MAIN(TestSentences)
#include "tst_sentences.moc"
