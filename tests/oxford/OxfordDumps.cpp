/*
 * Flattens parsed Oxford and Collins dictionary models into compact one-line strings for tests.
 * The helpers nest: braces hold a record's fields, square brackets a list, angle brackets an
 * Oxford part and parentheses a row of blocks. Oxford output descends from parts through rows and
 * blocks to cells, while Collins output is built by lambdas for its nested records. Other
 * functions start from JSON, parsing it into a fresh model before dumping. Text is copied in
 * unescaped, so delimiters inside content appear as they are.
 */
#include "tests/oxford/OxfordDumps.h"

#include "foundation/JsonText.h"
#include "tests/support/TestFiles.h"

#include <QStringList>

namespace {
// Empty fields keep their slot, so a field is identified by position: "a" followed by an empty
// string gives {a|}.
QString rec(const QStringList& fields) {
    return QLatin1Char('{') + fields.join(QLatin1Char('|')) + QLatin1Char('}');
}

// Pointers are dereferenced unchecked, so the list must hold no null elements. An empty list gives
// [], and with the default separator the items abut, as in [{a|}{b|}].
template <typename Record, typename Dump>
QString each(const QVector<QSharedPointer<Record>>& list, Dump dump, const QString& separator = QString()) {
    QStringList parts;
    for (const auto& record : list)
        parts.append(dump(*record));
    return QLatin1Char('[') + parts.join(separator) + QLatin1Char(']');
}

QString summary(const QSharedPointer<DictionarySubModelOxfordSummary>& s) {
    // A missing summary prints as "-", which stays distinct from one whose fields are all empty:
    // {||()|[]|}.
    if (!s)
        return QStringLiteral("-");
    return rec(
        {s->content(), s->pronounciation(),
         QLatin1Char('(') + QStringList(s->attributes().toList()).join(QLatin1Char(',')) + QLatin1Char(')'),
         each(s->notices(), &OxfordDumps::cell), s->isPhrase() ? QStringLiteral("phrase") : QString()});
}

QString block(const DictionarySubModelOxfordBlock& b) {
    return b.type() + each(b.cells(), &OxfordDumps::cell);
}

QString part(const DictionarySubModelOxfordPart& p) {
    QStringList rows;
    for (const auto& row : p.content()) {
        QStringList blocks;
        for (const auto& b : row)
            blocks.append(block(*b));
        rows.append(QLatin1Char('(') + blocks.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    // Each row brings its own leading space, so a part with neither summary nor rows is <->.
    return QLatin1Char('<') + summary(p.summary()) +
           (rows.isEmpty() ? QString() : QLatin1Char(' ') + rows.join(QLatin1Char(' '))) + QLatin1Char('>');
}
} // namespace

namespace OxfordDumps {
QString cell(const DictionarySubModelOxfordCell& c) {
    QStringList styles;
    // Styles are appended in a fixed order, with the numeric ones in between, hence the two flag
    // tables. A cell with linebreak, synonymAntonym 0 and gray set ends in |lb,syn=0,gray}.
    const QPair<bool, const char*> flags[] = {{c.linebreak(), "lb"},
                                              {c.derivative(), "dr"},
                                              {c.wordFamily(), "wf"},
                                              {c.help(), "help"},
                                              {c.etymology(), "etym"}};
    for (const auto& flag : flags) {
        if (flag.first)
            styles.append(QLatin1String(flag.second));
    }
    // Only -1 counts as unset here; 0 is a real value and gets printed.
    if (c.synonymAntonym() != -1)
        styles.append(QStringLiteral("syn=%1").arg(c.synonymAntonym()));
    const QPair<bool, const char*> moreFlags[] = {
        {c.phonetic(), "ph"}, {c.gray(), "gray"}, {c.notice(), "notice"}};
    for (const auto& flag : moreFlags) {
        if (flag.first)
            styles.append(QLatin1String(flag.second));
    }
    if (c.language() != -1)
        styles.append(QStringLiteral("lang=%1").arg(c.language()));
    if (c.exampleSentence() != -1)
        styles.append(QStringLiteral("ex=%1").arg(c.exampleSentence()));
    if (c.black())
        styles.append(QStringLiteral("black"));
    return rec({c.content(), styles.join(QLatin1Char(','))});
}

QString oxford(const DictionaryModelOxford& model) {
    return model.dictionaryName() + QLatin1Char(':') + each(model.parts(), &part, QStringLiteral(" "));
}

QString collins(const DictionaryModelCollins& model) {
    const auto example = [](const DictionarySubModelCollinsExample& e) {
        return rec({e.ex(), e.tran(), e.pronounciationurl(), e.pronounciationSize()});
    };
    const auto sense = [&](const DictionarySubModelCollinsEntry& e) {
        return rec({e.posp(), e.tran(), e.def(), each(e.example(), example)});
    };
    const auto note = [](const DictionarySubModelCollinsUsageNote& n) {
        return rec({n.note(), n.translation()});
    };
    const auto phvb = [](const DictionarySubModelCollinsPhvb& p) { return rec({p.phrase()}); };
    return model.dictionaryName() + QLatin1Char(':') +
           each(model.Collins(), [&](const DictionarySubModelCollins& item) {
               return rec({item.item(), item.tran(), each(item.usageNote(), note), each(item.entry(), sense),
                           each(item.phvb(), phvb)});
           });
}

QString oxfordOf(const Json::Value& entry) {
    DictionaryModelOxford model;
    model.parseDBData(entry);
    return oxford(model);
}

QString collinsOf(const Json::Value& entry) {
    DictionaryModelCollins model;
    model.parse(entry);
    return collins(model);
}

Json::Value sampleSource() {
    // The macro must expand to a string literal, because QStringLiteral accepts nothing else.
    return json(TestFiles::readFile(QStringLiteral(LEXORIN_SAMPLE_OXFORD_SOURCE)));
}

Json::Value json(const QByteArray& text) {
    Json::Value root;
    // qFatal terminates the process, so callers never receive a value from failed parsing.
    if (!parseJsonText(text, root))
        qFatal("bad JSON literal in a test: %s", text.constData());
    return root;
}
} // namespace OxfordDumps
