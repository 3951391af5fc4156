// What one large online answer or one large Oxford/Collins row costs the GUI thread:
// wall time and the peak of resident memory above the start, one child process per case
// so that every peak is its own. Run by hand on a Release build:
//     bench_answer_size [MiB ...]     (default sizes: 1, the caps, 16 and 8)
#include "dictionary/DictionaryModel.h"
#include "foundation/JsonText.h"
#include "foundation/ReplyReader.h"
#include "offline/OxfordDataModel.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestSeams.h"
#include "tools/writers/OxfordDbWriter.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
double residentMegabytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readLine().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0)
                             : 0;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// `count` copies of the element, comma-separated, between the head and the tail.
QByteArray repeated(const QByteArray& head, const QByteArray& element, const QByteArray& tail, qint64 bytes) {
    const qint64 count = qMax<qint64>(1, (bytes - head.size() - tail.size()) / (element.size() + 1));
    QByteArray text;
    text.reserve(int(bytes + element.size()));
    text += head;
    for (qint64 i = 0; i < count; ++i) {
        if (i)
            text += ',';
        text += element;
    }
    text += tail;
    return text;
}

struct AnswerCase {
    const char* name;
    QByteArray head, element, tail;
};

const AnswerCase kAnswers[] = {
    {"status 2 (parse only)", "{\"status\":2,\"message\":{\"baesInfo\":{\"exchange\":{\"word_pl\":[", "1",
     "]}}}}"},
    {"collins of empty objects", "{\"status\":1,\"message\":{\"collins\":[", "{}", "]}}"},
    {"collins of zeros", "{\"status\":1,\"message\":{\"collins\":[", "0", "]}}"},
    {"baesInfo.suggest", "{\"status\":1,\"message\":{\"baesInfo\":{\"suggest\":[", "{\"key\":\"w\"}", "]}}}"},
    {"baesInfo.exchange.word_pl of numbers",
     "{\"status\":1,\"message\":{\"baesInfo\":{\"exchange\":{\"word_pl\":[", "1", "]}}}}"},
};

// The handling of an arrived answer, as the lookup controller does it after the network.
void readAnswer(const QByteArray& bytes) {
    QBuffer reply;
    reply.setData(bytes);
    reply.open(QIODevice::ReadOnly);
    QByteArray body;
    if (!ReplyReader::readBody(&reply, DictionaryModel::kMaxAnswerBytes, body))
        return; // refused while it arrives
    Json::Value root;
    if (!parseJsonText(body, root) || !root.isObject())
        return;
    if (JsonText::intFromJsonObj(root, "status") == 1)
        DictionaryModel::getSharedModel()->parse(root);
}

// Runs the work in a child; prints seconds and peak MB above the resident size before it.
void measure(const QString& label, const std::function<void()>& prepare, const std::function<void()>& work) {
    fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        prepare();
        const double before = qMax(residentMegabytes(), peakMegabytes());
        QElapsedTimer timer;
        timer.start();
        work();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        printf("| %-52s | %7.2f s | %7.0f MB |\n", qPrintable(label), seconds, peakMegabytes() - before);
        fflush(stdout);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

void answers(qint64 bytes) {
    for (const AnswerCase& kind : kAnswers) {
        auto answer = std::make_shared<QByteArray>();
        measure(
            QStringLiteral("%1, %2 KiB").arg(QLatin1String(kind.name)).arg(bytes / 1024),
            [=] { *answer = repeated(kind.head, kind.element, kind.tail, bytes); },
            [=] { readAnswer(*answer); });
    }
}

// A database with one Oxford and one Collins row of about `bytes` of stored text.
void rows(qint64 bytes) {
    const QString path =
        TestEnvironment::makeFolder(QStringLiteral("rows-%1").arg(bytes)) + QStringLiteral("/oxford.db");
    const QByteArray plaintext = repeated("[", "{}", "]", bytes * 3 / 4 - 16);
    OxfordDbWriter writer(path);
    writer.addPlaintext(OxfordDbWriter::Oxford, QStringLiteral("big"), plaintext);
    writer.addPlaintext(OxfordDbWriter::Collins, QStringLiteral("big"), plaintext);
    writer.close();
    TestSeams::setOxfordDatabasePath(path);
    measure(
        QStringLiteral("Oxford row, %1 KiB").arg(bytes / 1024), [] {},
        [] { OxfordDataModel().fecthOxfordByWord(QStringLiteral("big")); });
    measure(
        QStringLiteral("Collins row, %1 KiB").arg(bytes / 1024), [] {},
        [] { OxfordDataModel().fecthCollinsByWord(QStringLiteral("big")); });
}
} // namespace

int main(int argc, char* argv[]) {
    TestEnvironment::prepare();
    QApplication app(argc, argv);
    QList<qint64> answerSizes{1 << 20, DictionaryModel::kMaxAnswerBytes - 64, 16 << 20};
    QList<qint64> rowSizes{OxfordDataModel::kMaxInfoBytes - 64, 8 << 20};
    if (argc > 1) {
        answerSizes.clear();
        for (int i = 1; i < argc; ++i)
            answerSizes.append(qint64(QByteArray(argv[i]).toDouble() * 1024 * 1024));
        rowSizes = answerSizes;
    }
    printf("answer cap %lld bytes, row cap %lld bytes\n", qint64(DictionaryModel::kMaxAnswerBytes),
           qint64(OxfordDataModel::kMaxInfoBytes));
    printf("| %-52s | %9s | %10s |\n|---|---|---|\n", "case", "time", "peak extra");
    for (qint64 bytes : answerSizes)
        answers(bytes);
    for (qint64 bytes : rowSizes)
        rows(bytes);
    return 0;
}
