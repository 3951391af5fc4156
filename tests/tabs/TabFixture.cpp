/*
 * Builds dictionary models in memory and drives a tab's page through QtWebKit. The builders nest:
 * cells go into blocks, blocks into rows, rows into an Oxford part and parts into a model, while
 * Collins examples go into senses, senses into items and items into a model. A test hands the
 * finished model to a tab inside the action it gives to loads; once that returns true, the other
 * helpers read or click the main frame. The builders share no state, and each call returns a new
 * object.
 */
#include "tests/tabs/TabFixture.h"

#include "result/MainPageWebView.h"

#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>
#include <QtTest>

bool TabFixture::loads(QWebView* view, const std::function<void()>& action) {
    // The spy is connected before the action runs, since a load that finishes within action()
    // would otherwise be missed and the wait would run to its bound.
    QSignalSpy loaded(view, &QWebView::loadFinished);
    action();
    // qWaitFor keeps the event loop turning, which the load needs to go on, and gives false once
    // kWaitMs has passed without the signal.
    return QTest::qWaitFor([&] { return !loaded.isEmpty(); }, TabFixture::kWaitMs);
}

QWebFrame* TabFixture::frameOf(MainPageWebView* view) {
    return view->page()->mainFrame();
}

QVariant TabFixture::js(MainPageWebView* view, const QString& script) {
    return frameOf(view)->evaluateJavaScript(script);
}

QStringList TabFixture::contents(MainPageWebView* view, const QString& selector) {
    QStringList found;
    for (const QWebElement& element : frameOf(view)->findAllElements(selector))
        found.append(element.toPlainText());
    return found;
}

QStringList TabFixture::ids(MainPageWebView* view, const QString& selector) {
    QStringList found;
    for (const QWebElement& element : frameOf(view)->findAllElements(selector))
        found.append(element.attribute(QStringLiteral("id")));
    return found;
}

void TabFixture::click(const QWebElement& element) {
    // evaluateJavaScript is not const, so it runs on a copy; a copied QWebElement refers to the
    // same DOM node, and the click lands on the page's own element.
    QWebElement(element).evaluateJavaScript(QStringLiteral("this.click()"));
}

// An element under display:none has no box, so both offsets are 0 and it counts as hidden; one
// side above 0 is enough to count as shown.
bool TabFixture::shown(const QWebElement& element) {
    return QWebElement(element)
        .evaluateJavaScript(QStringLiteral("this.offsetHeight > 0 || this.offsetWidth > 0"))
        .toBool();
}

QSharedPointer<DictionarySubModelOxfordCell> TabFixture::cell(const QString& text, const QString& flags) {
    auto cell = QSharedPointer<DictionarySubModelOxfordCell>::create();
    cell->setContent(text);
    for (const QString& flag : flags.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The digits after the flag letter: "e2" gives 2, while "n" or "/" leaves an empty string
        // that reads as 0 and goes unused.
        const int value = flag.mid(1).toInt();
        switch (flag.at(0).toLatin1()) {
        case 'e':
            cell->setExampleSentence(value);
            break;
        case 's':
            cell->setSynonymAntonym(value);
            break;
        case 'n':
            cell->setNotice(true);
            break;
        case 'l':
            cell->setLanguage(value);
            break;
        case 'b':
            cell->setBlack(true);
            break;
        case '/':
            cell->setLinebreak(true);
            break;
        }
    }
    return cell;
}

QSharedPointer<DictionarySubModelOxfordBlock> TabFixture::block(const QString& type, const Cells& cells) {
    auto block = QSharedPointer<DictionarySubModelOxfordBlock>::create();
    block->setType(type);
    block->setCells(cells);
    return block;
}

QSharedPointer<DictionarySubModelOxfordPart>
TabFixture::oxfordPart(const QString& head, const QVector<QString>& attributes,
                       const DictionarySubModelOxfordPart::Rows& groups, const Cells& notices) {
    auto part = QSharedPointer<DictionarySubModelOxfordPart>::create();
    // A null head makes a part with no summary, and then the attributes and notices go unused; an
    // empty but non-null string still gets a summary.
    if (!head.isNull()) {
        auto summary = QSharedPointer<DictionarySubModelOxfordSummary>::create();
        summary->setContent(head);
        summary->setPronounciation(QStringLiteral("/ˈwɜːd/"));
        summary->setAttributes(attributes);
        summary->setNotices(notices);
        part->setSummary(summary);
    }
    part->setContent(groups);
    return part;
}

QSharedPointer<DictionaryModelOxford> TabFixture::oxford(const DictionaryModelOxford::Parts& parts) {
    auto model = QSharedPointer<DictionaryModelOxford>::create();
    model->setParts(parts);
    model->setIsOxfordExistent(true);
    return model;
}

DictionarySubModelOxfordPart::Row TabFixture::group(const QString& text) {
    // The "/" flag ends the line after the single cell.
    return {block(QStringLiteral("normal_block"), {cell(text, QStringLiteral("/"))})};
}

QSharedPointer<DictionarySubModelCollinsExample> TabFixture::example(const QString& text,
                                                                     const QString& url) {
    auto example = QSharedPointer<DictionarySubModelCollinsExample>::create();
    example->setEx(text);
    example->setTran(QStringLiteral("译文"));
    example->setPronounciationUrl(url);
    return example;
}

QSharedPointer<DictionarySubModelCollinsEntry>
TabFixture::sense(const QString& def, const DictionarySubModelCollinsEntry::Examples& examples,
                  const QString& posp) {
    auto sense = QSharedPointer<DictionarySubModelCollinsEntry>::create();
    sense->setPosp(posp);
    sense->setDef(def);
    sense->setExample(examples);
    return sense;
}

QSharedPointer<DictionarySubModelCollins> TabFixture::item(const QString& name,
                                                           const DictionarySubModelCollins::Entries& senses,
                                                           const QStringList& phrases) {
    auto item = QSharedPointer<DictionarySubModelCollins>::create();
    item->setItem(name);
    item->setTran(QStringLiteral("释义"));
    item->setEntry(senses);
    DictionarySubModelCollins::Phvbs phvbs;
    for (const QString& phrase : phrases) {
        auto phvb = QSharedPointer<DictionarySubModelCollinsPhvb>::create();
        phvb->setPhrase(phrase);
        phvbs.append(phvb);
    }
    // Set even when no phrase was given, so the item then holds an empty list.
    item->setPhvb(phvbs);
    return item;
}

QSharedPointer<DictionaryModelCollins> TabFixture::collins(const DictionaryModelCollins::Items& items) {
    auto model = QSharedPointer<DictionaryModelCollins>::create();
    model->setCollins(items);
    return model;
}
