#include "tests/oxford/OxfordDumps.h"
#include "tests/oxford/OxfordFixture.h"
#include "tests/oxford/OxfordTest.h"

#include "dictionary/DictionaryModel.h"
#include "offline/OfflineDictionaryModel.h"
#include "offline/OxfordDataModel.h"
#include "tests/support/MessageLog.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestSeams.h"

#include <QSignalSpy>
#include <QtTest>

using OxfordDumps::json;

namespace {
// A wait ends when its event comes; its bound only stops a hang, so it leaves room for a
// busy machine.
constexpr int kWaitMs = 30000;

const QString kBaseInfo = QStringLiteral("基础释义");

// One line per model: the Oxford model's whole dump, the Collins model's word and items,
// any other model's name and word.
QStringList describe(const DictionaryVector& result) {
    QStringList lines;
    for (const auto& model : result) {
        if (auto oxford = qSharedPointerDynamicCast<DictionaryModelOxford>(model)) {
            lines.append(OxfordDumps::oxford(*oxford) +
                         (oxford->isOxfordExistent() ? "" : " (not existing)"));
        } else if (auto collins = qSharedPointerDynamicCast<DictionaryModelCollins>(model)) {
            QStringList items;
            for (const auto& item : collins->Collins())
                items.append(item->item());
            lines.append(collins->dictionaryName() + QLatin1Char('@') + collins->word() + QLatin1Char(':') +
                         items.join(QLatin1Char(',')));
        } else {
            lines.append(model->dictionaryName() + QLatin1Char('@') + model->word());
        }
    }
    return lines;
}

QString fixtureOxford(const QString& word) {
    return OxfordDumps::oxfordOf(json(OxfordFixture::oxfordEntry(word)));
}

DictionaryVector resultAt(const QSignalSpy& spy, int call) {
    return spy.at(call).at(1).value<DictionaryVector>();
}

// The stand-in answers abandon with every further kind: those before "oxford_stat", the
// Oxford and Collins lines, then those after "collins". The word-root model keeps no
// base word.
QStringList everyKindAround(const QString& base, const QString& word, const QStringList& oxfordAndCollins) {
    const auto line = [&word](const char* name) {
        const QString title = QString::fromUtf8(name);
        return title + QLatin1Char('@') + (title == QStringLiteral("词根词典") ? QString() : word);
    };
    QStringList lines{base};
    for (const char* name : {"双语例句", "四级真题", "六级真题", "词根词典", "网络释义", "词组习语", "同义词",
                             "反义词", "同义词辨析", "行业释义"})
        lines.append(line(name));
    lines += oxfordAndCollins;
    for (const char* name :
         {"英英词典", "常用俚语", "权威例句", "缩略词", "更多资料", "英汉双向大词典", "百科"})
        lines.append(line(name));
    return lines;
}
} // namespace

void TestOxford::offlineAnswerEndsWithOxfordAndCollins_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QStringList>("expected");
    // The sample English-Chinese dictionary answers first; the tests' database then gives
    // the Oxford and Collins entries.
    const QString base = kBaseInfo + QStringLiteral("@abandon");
    const QStringList full = {base, fixtureOxford(QStringLiteral("abandon")),
                              QStringLiteral("柯林斯@:abandon")};
    QTest::newRow("main window") << "abandon" << 0 << full;
    QTest::newRow("flag 1") << "abandon" << 1 << full;
    QTest::newRow("flag 6") << "abandon" << 6 << full;
    QTest::newRow("floating window") << "abandon" << 5 << QStringList{base};
    QTest::newRow("a case variant has no entry") << "Abandon" << 0 << QStringList{base};
}

void TestOxford::offlineAnswerEndsWithOxfordAndCollins() {
    QFETCH(QString, word);
    QFETCH(int, flag);
    QFETCH(QStringList, expected);
    {
        MessageLog log({QStringLiteral("lexorin.lookup")});
        QCOMPARE(describe(DictionaryModel::getSharedModel()->queryOffline(word, flag)), expected);
        QCOMPARE(log.contains(QStringLiteral("start query oxford")), flag != 5);
    }
    checkClosed(m_fixture);
}

void TestOxford::onlineAnswers_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("useLowerWord");
    QTest::addColumn<QStringList>("expected");
    // The Oxford entry takes the place of "oxford_stat", right after the base information
    // when the answer has no kinds before it; Collins comes from the answer's own member,
    // with the word of the request.
    QTest::newRow("oxford_stat with a record, Collins items")
        << "abandon" << false
        << everyKindAround(kBaseInfo + "@abandon", "abandon",
                           {fixtureOxford("abandon"), QStringLiteral("柯林斯@abandon:abandon")});
    QTest::newRow("good: sentences and word relations, Oxford, Collins items")
        << "good" << false << QStringList{kBaseInfo + "@good",           QStringLiteral("双语例句@good"),
                                          QStringLiteral("同义词@good"), QStringLiteral("反义词@good"),
                                          fixtureOxford("good"),         QStringLiteral("柯林斯@good:good")};
    QTest::newRow("Collins an empty array")
        << "kinds-collins-empty" << false
        << QStringList{kBaseInfo + "@kinds-collins-empty", QStringLiteral("柯林斯@kinds-collins-empty:")};
    QTest::newRow("oxford_stat without a record") << "hello" << false << QStringList{kBaseInfo + "@hello"};
    QTest::newRow("Collins an object")
        << "fault-collins-object" << false << QStringList{kBaseInfo + "@fault-collins-object"};
    QTest::newRow("lower-cased request word")
        << "Abandon" << true
        << everyKindAround(kBaseInfo + "@Abandon", "abandon",
                           {fixtureOxford("abandon"), QStringLiteral("柯林斯@abandon:abandon")});
}

void TestOxford::onlineAnswers() {
    QFETCH(QString, word);
    QFETCH(bool, useLowerWord);
    QFETCH(QStringList, expected);
    DictionaryModel* model = DictionaryModel::getSharedModel();
    QSignalSpy online(model, &DictionaryModel::onlineMeaningFetched);
    QSignalSpy failed(model, &DictionaryModel::fetchMeaningSentenceFailed);
    model->fetchMeaningByWord(word, useLowerWord, 0, 0);
    QVERIFY(QTest::qWaitFor([&] { return online.count() + failed.count() > 0; }, kWaitMs));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(describe(resultAt(online, 0)), expected);
    checkClosed(m_fixture);
}

void TestOxford::sampleLookupCarriesBothModels() {
    // The program's start: every sample dictionary and pronunciation package beside it.
    QVERIFY(OfflineDictionaryModel::getSharedModel()->installExistOfflineDictionary());
    TestSeams::setOxfordDatabasePath(QString()); // the sample database beside the program
    const Json::Value source = OxfordDumps::sampleSource();
    const QString oxford = OxfordDumps::oxfordOf(source["oxford"]["abandon"]);
    DictionaryModel* model = DictionaryModel::getSharedModel();
    QSignalSpy local(model, &DictionaryModel::localMeaningFetched);
    QSignalSpy online(model, &DictionaryModel::onlineMeaningFetched);
    model->fetchMeaningByWord(QStringLiteral("abandon"), false, 0, 0);
    QVERIFY(online.wait(kWaitMs));
    TestSeams::setOxfordDatabasePath(m_fixture);

    // Offline: the dictionaries, the pronunciation records, then Oxford and Collins;
    // online: the Oxford entry in the place of "oxford_stat", the pronunciations last.
    const QString british = QStringLiteral("英音语音@abandon");
    const QString american = QStringLiteral("美音语音@abandon");
    const DictionaryVector offline = resultAt(local, 0);
    QCOMPARE(describe(offline),
             (QStringList{kBaseInfo + "@abandon", "双语例句@abandon", "词组习语@abandon", "英英词典@abandon",
                          "词根词典@", "同义词@abandon", "反义词@abandon", british, american, oxford,
                          QStringLiteral("柯林斯@:abandon")}));
    const auto collins = qSharedPointerCast<DictionaryModelCollins>(offline.last());
    QCOMPARE(OxfordDumps::collins(*collins), OxfordDumps::collinsOf(source["collins"]["abandon"]));
    const QStringList oxfordAndCollins = {oxford, QStringLiteral("柯林斯@abandon:abandon")};
    QCOMPARE(describe(resultAt(online, 0)),
             (everyKindAround(kBaseInfo + "@abandon", "abandon", oxfordAndCollins) +
              QStringList{british, american}));
}
