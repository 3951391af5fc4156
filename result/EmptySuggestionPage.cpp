#include "result/EmptySuggestionPage.h"

#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "foundation/HtmlEscape.h"
#include "result/TemplateEngine.h"

namespace {
const QString kTemplate = QStringLiteral(":/queryresult/template/empty_suggestion_page.html");
const QString kMeaningSeparator = QStringLiteral("  ");

void appendEntry(TemplateEngine& engine, const QString& entry, int index) {
    const QString block = QStringLiteral("suggestionItem%1").arg(index);
    engine.appendBlock(block);
    const int split = entry.indexOf(kMeaningSeparator);
    engine.replace(QStringLiteral("suggestionWord"), HtmlEscape::text(split < 0 ? entry : entry.left(split)));
    if (split >= 0)
        engine.replace(QStringLiteral("baseInfo%1").arg(index), HtmlEscape::text(entry.mid(split)));
    engine.cleanBlockInserationMark(block);
}
} // namespace

// Every suggestion gets its meaning, a synchronous lookup each. An answer that offers more
// words than any real one would otherwise keep the window waiting on its lookups.
QStringList EmptySuggestionPage::getSuggestWord(const QSharedPointer<DictionaryModelBaseInfo>& base) {
    QStringList entries = base ? base->suggestion() : QStringList();
    for (int i = 0; i < qMin(entries.size(), kMaxLookedUpSuggestions); ++i)
        entries[i] += getBaseInfoFromOfflineDictionary(entries.at(i));
    return entries;
}

// "  v.  C;D;": the last part of speech with its meanings. Each meaning is ended by ";", or
// the meanings would run together into one word.
QString EmptySuggestionPage::getBaseInfoFromOfflineDictionary(const QString& word) {
    if (word.trimmed().isEmpty())
        return QString();
    const auto base = qSharedPointerDynamicCast<DictionaryModelBaseInfo>(
        DictionaryModel::getSharedModel()->queryBaseInfoOffline(word));
    if (!base || base->symbols().isEmpty() || !base->symbols().first())
        return QString();
    QString text;
    for (const auto& part : base->symbols().first()->parts()) {
        if (!part)
            continue;
        text = kMeaningSeparator + part->wordAttribute() + kMeaningSeparator;
        for (const QString& meaning : part->meanings())
            text += meaning + QLatin1Char(';');
    }
    return text;
}

bool EmptySuggestionPage::render(const QStringList& entries, QString& html) {
    TemplateEngine engine;
    if (!engine.initWithTemplateFile(kTemplate) || engine.result().isEmpty())
        return false;
    if (!entries.isEmpty()) {
        engine.appendBlock(QStringLiteral("suggestionGroup"));
        for (int i = 0; i < qMin(entries.size(), kMaxShownSuggestions); ++i) {
            if (!entries.at(i).isEmpty())
                appendEntry(engine, entries.at(i), i);
        }
        engine.cleanBlockInserationMark(QStringLiteral("suggestionGroup"));
    }
    html = engine.result();
    return true;
}
