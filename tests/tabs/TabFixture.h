#pragma once

#include "dictionary/DictionaryModelCollins.h"
#include "dictionary/DictionaryModelOxford.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class MainPageWebView;
class QWebElement;
class QWebFrame;
class QWebView;

// The dictionary tabs' tests: models made in code, and their pages read as a browser does.
namespace TabFixture {
using Cells = DictionarySubModelOxfordBlock::Cells;

// A wait ends when its event comes; its bound only stops a hang, so it leaves room for a
// busy machine.
constexpr int kWaitMs = 30000;

// True once the view has loaded what `action` gave it.
bool loads(QWebView* view, const std::function<void()>& action);
QWebFrame* frameOf(MainPageWebView* view);
QVariant js(MainPageWebView* view, const QString& script);
// The texts, or the ids, of the elements the selector finds.
QStringList contents(MainPageWebView* view, const QString& selector);
QStringList ids(MainPageWebView* view, const QString& selector);
void click(const QWebElement& element);
bool shown(const QWebElement& element);

// One cell: its text and its flags, "e1"/"e2" example, "s1"/"s2" synonym or antonym,
// "n" notice, "l1"/"l2"/"l3" language, "b" black, "/" line break, blank-separated.
QSharedPointer<DictionarySubModelOxfordCell> cell(const QString& text, const QString& flags = QString());
QSharedPointer<DictionarySubModelOxfordBlock> block(const QString& type, const Cells& cells);
QSharedPointer<DictionarySubModelOxfordPart> oxfordPart(const QString& head,
                                                        const QVector<QString>& attributes,
                                                        const DictionarySubModelOxfordPart::Rows& groups,
                                                        const Cells& notices = {});
QSharedPointer<DictionaryModelOxford> oxford(const DictionaryModelOxford::Parts& parts);
// A group of one normal block of one cell.
DictionarySubModelOxfordPart::Row group(const QString& text);

QSharedPointer<DictionarySubModelCollinsExample> example(const QString& text, const QString& url = QString());
QSharedPointer<DictionarySubModelCollinsEntry>
sense(const QString& def, const DictionarySubModelCollinsEntry::Examples& examples = {},
      const QString& posp = QStringLiteral("VERB"));
QSharedPointer<DictionarySubModelCollins>
item(const QString& name, const DictionarySubModelCollins::Entries& senses, const QStringList& phrases = {});
QSharedPointer<DictionaryModelCollins> collins(const DictionaryModelCollins::Items& items);
} // namespace TabFixture
