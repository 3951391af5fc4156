// Renders one dictionary tab on a sample word and saves it as a picture:
//   tabs_shot ee|oxford|oxford-made|collins OUT.png [WIDTH HEIGHT [WORD [HOVER]]]
// "oxford" reads the sample database; "oxford-made" shows an entry made here, with two
// parts, parts of speech, notices, scenarios, idioms and phrasal verbs. HOVER is a selector:
// the pointer comes over the first element it finds, so a tooltip opens. Under an X server
// set LEXORIN_TEST_X11=1, else the page is drawn offscreen.
#include "dictionary/DictionaryModelOxford.h"
#include "result/MainPageWebView.h"
#include "result/QueryResultCollins.h"
#include "result/QueryResultEE.h"
#include "result/QueryResultOxford.h"
#include "tests/support/SampleResults.h"
#include "tests/support/ShotTools.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
// With the default -1 a cell is neither 1, which this program gives to Chinese text, nor 2, which
// it gives to English.
QSharedPointer<DictionarySubModelOxfordCell> cell(const QString& text, int language = -1,
                                                  bool linebreak = false) {
    auto cell = QSharedPointer<DictionarySubModelOxfordCell>::create();
    cell->setContent(text);
    cell->setLanguage(language);
    cell->setLinebreak(linebreak);
    return cell;
}

QSharedPointer<DictionarySubModelOxfordCell> styled(const QString& text, int example, int synonym,
                                                    bool notice) {
    // Starts as a cell of language -1 without a line break; callers likewise pass -1 for the
    // example or synonym kind that a cell does not have.
    auto made = cell(text);
    made->setExampleSentence(example);
    made->setSynonymAntonym(synonym);
    made->setNotice(notice);
    return made;
}

QSharedPointer<DictionarySubModelOxfordBlock> block(const QString& type,
                                                    const DictionarySubModelOxfordBlock::Cells& cells) {
    auto block = QSharedPointer<DictionarySubModelOxfordBlock>::create();
    block->setType(type);
    block->setCells(cells);
    return block;
}

QSharedPointer<DictionarySubModelOxfordPart> part(const QString& word, const QVector<QString>& attributes,
                                                  const DictionarySubModelOxfordPart::Rows& groups) {
    auto summary = QSharedPointer<DictionarySubModelOxfordSummary>::create();
    summary->setContent(word);
    summary->setPronounciation(QStringLiteral("BrE /ɡʊd/ NAmE /ɡʊd/"));
    summary->setAttributes(attributes);
    // Both parts carry the same two notice cells: a flagged one with the title, then an unflagged
    // one with the word's forms.
    summary->setNotices(
        {styled(QStringLiteral("[注释]"), -1, -1, true), cell(QStringLiteral("better, best"))});
    auto part = QSharedPointer<DictionarySubModelOxfordPart>::create();
    part->setSummary(summary);
    part->setContent(groups);
    return part;
}

QSharedPointer<DictionaryModelOxford> madeOxford(const QString& word) {
    // The order of the cells carries the layout: caption, number, then the definition in English
    // and Chinese, where the line break ends the numbered line, then an example pair and a
    // synonym.
    const auto scenario = [&](const QString& caption, const QString& english, const QString& chinese) {
        return block(QStringLiteral("scenario_block"),
                     {cell(caption), cell(QStringLiteral("1.")), cell(english, 2), cell(chinese, 1, true),
                      styled(QStringLiteral("a good book"), 2, -1, false),
                      styled(QStringLiteral("一本好书"), 1, -1, false),
                      styled(QStringLiteral("fine, nice"), -1, 1, false)});
    };
    // The heading has to be the first cell; the explanation follows in both languages and its last
    // cell ends the line.
    const auto idiom = [&](const QString& heading) {
        return block(QStringLiteral("idiom_block"),
                     {cell(heading), cell(QStringLiteral("very; completely"), 2),
                      cell(QStringLiteral("非常；完全"), 1, true)});
    };
    // Two scenarios follow one another, and so do two idioms, so the picture shows how consecutive
    // blocks of one kind are lettered and headed.
    DictionarySubModelOxfordPart::Row adjective{
        block(QStringLiteral("normal_block"), {styled(QStringLiteral("[帮助]"), -1, -1, true),
                                               styled(QStringLiteral("good at sth"), -1, -1, true),
                                               cell(QStringLiteral("of high quality"), 2, true)}),
        scenario(QStringLiteral("High quality"), QStringLiteral("of a high standard"),
                 QStringLiteral("好的；优质的")),
        scenario(QStringLiteral("Pleasant"), QStringLiteral("enjoyable"), QStringLiteral("令人愉快的")),
        idiom(QStringLiteral("as good as")),
        idiom(QStringLiteral("good and ...")),
        block(QStringLiteral("vphrase_block"),
              {cell(QStringLiteral("make good")), cell(QStringLiteral("to succeed"), 2, true)})};
    DictionarySubModelOxfordPart::Row noun{scenario(QStringLiteral("Morally right"),
                                                    QStringLiteral("behaviour that is right"),
                                                    QStringLiteral("善；正当的行为"))};
    auto model = QSharedPointer<DictionaryModelOxford>::create();
    model->setWord(word);
    // The first part pairs two attributes with two rows, adjective and noun in the same order; the
    // second part has one of each.
    model->setParts({part(word, {QStringLiteral("adjective"), QStringLiteral("noun")}, {adjective, noun}),
                     part(word, {QStringLiteral("exclamation")}, {{idiom(QStringLiteral("good for you"))}})});
    return model;
}
} // namespace

int main(int argc, char* argv[]) {
    // Runs ahead of QApplication because Qt picks its platform plugin while that object is built,
    // and settings made afterwards would come too late for it.
    TestEnvironment::prepare();
    QApplication app(argc, argv);
    // The kind and the output path are both required; with less, the program prints its usage and
    // ends with exit code 2.
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s ee|oxford|oxford-made|collins OUT.png [WIDTH HEIGHT [WORD [HOVER]]]\n",
                     argv[0]);
        return 2;
    }
    const QString kind = QString::fromLocal8Bit(argv[1]);
    // WIDTH counts only together with HEIGHT: with a width alone argc is 4, and both defaults, 760
    // by 700, hold.
    const int width = argc > 4 ? QString::fromLocal8Bit(argv[3]).toInt() : 760;
    const int height = argc > 4 ? QString::fromLocal8Bit(argv[4]).toInt() : 700;
    const QString word = argc > 5 ? QString::fromLocal8Bit(argv[5]) : QStringLiteral("abandon");
    // The pointer stays off the page, so no hover shows.
    QCursor::setPos(4000, 4000);
    // Declared after app, so the tab is destroyed before the QApplication, as widgets have to be.
    std::unique_ptr<QWidget> tab;
    MainPageWebView* view = nullptr;
    // Each branch only stores how to fill its tab; the function is handed to loadAndSettle once
    // the tab has its size and is shown. The lambdas copy a raw pointer, which stays valid because
    // tab owns the widget until main returns.
    std::function<void()> render;
    if (kind == QLatin1String("ee")) {
        auto* englishEnglish = new QueryResultEE;
        view = englishEnglish->webView();
        render = [=] { englishEnglish->setWordAndMeaning(word, SampleResults::englishEnglish(word)); };
        tab.reset(englishEnglish);
    } else if (kind == QLatin1String("collins")) {
        auto* collins = new QueryResultCollins;
        view = collins->webView();
        render = [=] { collins->setWordAndMeaning(word, SampleResults::collins(word)); };
        tab.reset(collins);
    } else if (kind == QLatin1String("oxford-made")) {
        auto* oxford = new QueryResultOxford;
        view = oxford->webView();
        render = [=] { oxford->setWordAndMeaning(word, madeOxford(word)); };
        tab.reset(oxford);
    } else {
        // Reached for "oxford" and for any kind not matched above.
        auto* oxford = new QueryResultOxford;
        view = oxford->webView();
        // Here the tab looks the word up itself, while the other branches hand it a finished
        // model.
        render = [=] { oxford->fecthOxfordByWord(word); };
        tab.reset(oxford);
    }
    // The size is set before the page loads, so the page is laid out at the width the picture will
    // have.
    tab->resize(width, height);
    tab->show();
    ShotTools::loadAndSettle(view, render);
    if (argc > 6) {
        // The element's centre is given in the frame's coordinates and is used as a position in
        // the view; the two agree while the page is not scrolled.
        const QPoint at =
            view->page()->mainFrame()->findFirstElement(QString::fromLocal8Bit(argv[6])).geometry().center();
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // Sent straight to the view, so the page sees a hover while the real pointer stays where
        // it was put above.
        QApplication::sendEvent(view, &move);
        ShotTools::settle(500);
    }
    // The image format follows from the suffix of the output path; a picture that cannot be saved
    // gives exit code 1.
    return tab->grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
