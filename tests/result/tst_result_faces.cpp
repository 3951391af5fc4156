// The pages' layout as a user meets it: the section menu, wrapped word forms and the lines
// of an Oxford entry, measured in the rendered pages.
#include "dictionary/DictionaryModelBaseInfo.h"
#include "dictionary/DictionaryModelEE.h"
#include "foundation/QueryHistoryDatabase.h"
#include "result/MainPageWebView.h"
#include "result/QueryResultBaseInfo.h"
#include "result/QueryResultOxford.h"
#include "result/QueryResultPage.h"
#include "result/TabWidgetMovable.h"
#include "tests/support/EventTurn.h"
#include "tests/support/SampleResults.h"
#include "tests/support/TestEnvironment.h"

#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <functional>

namespace {
bool loads(QWebView* view, const std::function<void()>& action) {
    QSignalSpy loaded(view, &QWebView::loadFinished);
    action();
    return QTest::qWaitFor([&] { return !loaded.isEmpty(); }, 5000);
}

QWebFrame* frameOf(QWebView* view) {
    return view->page()->mainFrame();
}

QRect boxOf(QWebElement element) {
    const QVariantMap box =
        element
            .evaluateJavaScript(QStringLiteral(
                "var r = this.getBoundingClientRect(); ({x: r.left, y: r.top, w: r.width, h: r.height})"))
            .toMap();
    return QRect(
        qRound(box.value(QStringLiteral("x")).toDouble()), qRound(box.value(QStringLiteral("y")).toDouble()),
        qRound(box.value(QStringLiteral("w")).toDouble()), qRound(box.value(QStringLiteral("h")).toDouble()));
}

QString displayOf(const QWebElement& element) {
    return element.styleProperty(QStringLiteral("display"), QWebElement::InlineStyle);
}
} // namespace

class TestResultFaces : public QObject {
    Q_OBJECT
private slots:
    // The section menu follows the mouse alone: a pick leaves it open under the mouse, and
    // moving off the list hides it.
    void sectionMenuFollowsTheMouse() {
        QueryResultBaseInfo page;
        page.resize(700, 420);
        page.show();
        QVERIFY(loads(page.webView(), [&] {
            page.setWordAndMeaning(QStringLiteral("abandon"), SampleResults::richWord("abandon"));
        }));
        QWebFrame* frame = frameOf(page.webView());
        QWebElement list = frame->findFirstElement(QStringLiteral("#idQuickNavList"));
        frame->findFirstElement(QStringLiteral("#idQuickNavIcon"))
            .evaluateJavaScript(QStringLiteral("this.onmouseover()"));
        QCOMPARE(displayOf(list), QStringLiteral("inline-block"));
        list.evaluateJavaScript(QStringLiteral("this.onmouseover()"));
        QWebElement entry = frame->findAllElements(QStringLiteral("#idQuickNavList li")).at(3);
        entry.evaluateJavaScript(QStringLiteral("this.click()"));
        QCOMPARE(entry.attribute(QStringLiteral("class")), QStringLiteral("current"));
        QCOMPARE(displayOf(list), QStringLiteral("inline-block"));
        list.evaluateJavaScript(QStringLiteral("this.onmouseout()"));
        QCOMPARE(displayOf(list), QStringLiteral("none"));
    }

    // The sense follows its number after the blank the number's cell carries; the English
    // example carries the bullet and sits under the Chinese meaning, its translation under it.
    void oxfordLines() {
        QueryResultOxford tab;
        tab.resize(700, 600);
        tab.show();
        QVERIFY(loads(tab.webView(), [&] { tab.fecthOxfordByWord(QStringLiteral("good")); }));
        QWebFrame* frame = frameOf(tab.webView());
        const QWebElement sense = frame->findFirstElement(QStringLiteral(".normalContent"));
        QVERIFY(sense.toPlainText().startsWith(QStringLiteral("1 of high quality")));
        const QWebElement meaning = frame->findAllElements(QStringLiteral(".normalContent")).at(1);
        QCOMPARE(meaning.toPlainText(), QStringLiteral("好的；优质的"));
        const QWebElement example = frame->findFirstElement(QStringLiteral("ul.normalExampleEnglish li"));
        QCOMPARE(example.toPlainText(), QStringLiteral("a good book"));
        const QWebElement translation = frame->findFirstElement(QStringLiteral("p.normalExampleChinese"));
        QCOMPARE(translation.toPlainText(), QStringLiteral("一本好书"));
        QVERIFY(boxOf(example).top() >= boxOf(meaning).bottom());
        QVERIFY(boxOf(translation).top() >= boxOf(example).bottom());
    }

    // A word shown without base information, found only in the English-English
    // dictionary, is shown in its tab and does not enter the history; one with base
    // information does.
    void onlyBaseInformationIsRecorded() {
        QueryHistoryDatabase* history = QueryHistoryDatabase::getSharedDatabase();
        QVERIFY(history->deleteALLHistory());
        QueryResultPage page;
        page.setWordAndMeaning(
            QStringLiteral("colour"),
            {QSharedPointer<Dictionary>(SampleResults::englishEnglish(QStringLiteral("colour")))});
        QCOMPARE(page.tabWidget()->count(), 1);
        QVERIFY(EventTurn::finish());
        QVERIFY(history->loadQueryHistory().isEmpty());
        page.setWordAndMeaning(
            QStringLiteral("apple"),
            {QSharedPointer<Dictionary>(SampleResults::baseInfo(QStringLiteral("apple")))});
        QTRY_COMPARE(history->loadQueryHistory().size(), 1);
        QCOMPARE(history->loadQueryHistory().first().word, QStringLiteral("apple"));
    }
};

LEXORIN_TEST_MAIN(TestResultFaces)
#include "tst_result_faces.moc"
