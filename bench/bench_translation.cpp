// One mouse move over the source pane in contrast mode: the sentence under the mouse is
// coloured and the result pane scrolls to its paragraph. 5,000 characters, 300 sentences.
#include "tests/support/TestEnvironment.h"
#include "translation/SentenceSplitter.h"
#include "translation/TranslationOriginTextEdit.h"
#include "translation/TranslationTextEdit.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

namespace {
QString sourceText() {
    constexpr int kLength = 5000, kSentences = 300;
    QString text;
    for (int i = 0; i < kSentences; ++i) {
        QString sentence = QStringLiteral("S%1 ").arg(i, 3, 10, QLatin1Char('0'));
        // The target is the running total, which spreads the remainder of 5000 / 300 over the
        // sentences. For i = 0 it is 16 - 1 = 15, and the full stop makes the text 16 long; for i
        // = 1 it is 33 - 1 = 32, so that sentence gets 17. The last one ends the text at exactly
        // 5000.
        const int until = kLength * (i + 1) / kSentences - 1;
        while (text.size() + sentence.size() < until)
            sentence += QLatin1Char('w');
        text += sentence + QLatin1Char('.');
    }
    return text;
}

void BM_ContrastHover(benchmark::State& state) {
    TranslationOriginTextEdit source;
    TranslationTextEdit target;
    QObject::connect(&source, &TranslationOriginTextEdit::originMouseMoveLine, &target,
                     &TranslationTextEdit::onOriginMouseMoveLineContrast);
    source.resize(640, 200);
    target.resize(640, 200);
    source.show();
    target.show();
    source.setPlainText(sourceText());
    QVector<QString> sentences;
    QVector<ParaInfo> places;
    spiltWithSpChar(source.toPlainText(), sentences, places);
    source.setSplitWord(sentences);
    source.setParaInfoVec(places);
    QVector<ParaInfo> paragraphs;
    QTextCursor cursor(target.document());
    for (int i = 0; i < sentences.size(); ++i) {
        ParaInfo place;
        // Taken before the block is inserted, so from the second paragraph on the range begins at
        // the separator. With a 16-character sentence the first paragraph has 16 + 1 + 3 + 16 = 36
        // characters: its range is 0 to 37, and the next starts at 36.
        place.start = target.toPlainText().size();
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(sentences.at(i) + QStringLiteral("\n译文：") + sentences.at(i));
        place.end = target.toPlainText().size() + 1;
        place.index = i;
        paragraphs << place;
    }
    target.setParaInfoVec(paragraphs);
    source.setWordContrast(true);
    target.setWordConstrant(true);
    // Qt drops moves made with no button down for a widget that does not track the mouse, and the
    // moves sent below have none.
    source.setMouseTracking(true);
    // Showing, layout and the first paint are done here, or the first timed move would pay for
    // them.
    QApplication::processEvents();
    // The first sentence and one further down: the result pane scrolls every time.
    const QPoint points[] = {QPoint(40, 20), QPoint(300, 170)};
    int n = 0;
    for (auto _ : state) {
        const QPoint at = points[n++ % 2];
        QMouseEvent move(QEvent::MouseMove, at, source.viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // sendEvent returns after the handlers have run, so the repaints they ask for are already
        // queued for processEvents below.
        QApplication::sendEvent(source.viewport(), &move);
        // The repaint of both panes belongs to the move.
        QApplication::processEvents();
    }
    state.counters["sentences"] = sentences.size();
    state.counters["characters"] = source.toPlainText().size();
}
BENCHMARK(BM_ContrastHover)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
} // namespace

int main(int argc, char** argv) {
    TestEnvironment::prepare();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
