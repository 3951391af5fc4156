// What an answer that never ends costs the program while it arrives: its resident memory,
// sampled every 50 ms, while the stand-in, running as a process of its own, answers a
// lookup or a picture without end. Each case runs in a child process of its own, so that
// every figure starts from a fresh heap. Run by hand on a Release build:
//     bench_endless_answer [seconds]      (how long each case is watched; default 8)
#include "dictionary/DictionaryModel.h"
#include "foundation/Resource.h"
#include "home/QWebImageWidget.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <cstdio>

namespace {
double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

struct Case {
    const char* name;
    const char* label;
};

const Case kCases[] = {
    {"lookup-endless", "lookup, endless chunked answer"},
    {"lookup-announced", "lookup, 4 GiB announced, zeros as fast as read"},
    {"picture-endless", "picture, endless chunked answer"},
};

// Starts the stand-in program and points the URL table at it; its base URL, or empty.
QString startStandIn(QProcess& standIn) {
    const QString folder = TestEnvironment::makeFolder(QStringLiteral("standin"));
    standIn.start(
        QCoreApplication::applicationDirPath() + QStringLiteral("/lexorin-standin"),
        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--write-url-table"), folder});
    if (!standIn.waitForReadyRead(10000))
        return QString();
    qputenv(Resource::kUrlTableVariable, QFile::encodeName(folder + QStringLiteral("/url.json")));
    return QString::fromUtf8(standIn.readLine()).trimmed();
}

// Runs one case and prints its row: the outcome, when it came, and the memory above the start.
int runCase(const QString& name, int seconds) {
    QProcess standIn;
    const QString base = startStandIn(standIn);
    if (base.isEmpty()) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 1;
    }
    QString outcome = QStringLiteral("none yet");
    double outcomeSeconds = -1;
    QElapsedTimer clock;
    auto ended = [&](const QString& what) {
        if (outcomeSeconds < 0) {
            outcome = what;
            outcomeSeconds = double(clock.elapsed()) / 1000.0;
        }
    };
    DictionaryModel* model = DictionaryModel::getSharedModel();
    QObject::connect(model, &DictionaryModel::onlineMeaningFetched, [&] { ended(QStringLiteral("shown")); });
    QObject::connect(
        model, &DictionaryModel::fetchMeaningSentenceFailed,
        [&](const QString&, int, const QString& text) { ended(QStringLiteral("failed: ") + text); });
    QWebImageWidget picture;
    QObject::connect(&picture, &QWebImageWidget::imageFetchFinished, [&] { ended(QStringLiteral("shown")); });
    QObject::connect(&picture, &QWebImageWidget::imageFetchFailed, [&] { ended(QStringLiteral("failed")); });

    const double start = residentMegabytes();
    double peak = start;
    clock.start();
    if (name == QLatin1String("lookup-endless"))
        model->fetchMeaningByWord(QStringLiteral("fault-endless"), false, 0, 5);
    else if (name == QLatin1String("lookup-announced"))
        model->fetchMeaningByWord(QStringLiteral("fault-oversized"), false, 0, 5);
    else
        picture.setImageUrl(base + QStringLiteral("/ds/bad/endless"));
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] {
        peak = qMax(peak, residentMegabytes());
        if (clock.elapsed() >= seconds * 1000)
            QCoreApplication::quit();
    });
    sample.start(50);
    QCoreApplication::exec();
    const double end = residentMegabytes();
    QString label = name;
    for (const Case& c : kCases) {
        if (name == QLatin1String(c.name))
            label = QLatin1String(c.label);
    }
    std::printf("| %-48s | %-42s | %8s | %7.0f MB | %9.1f MB | %9.1f MB |\n", qPrintable(label),
                qPrintable(outcome.left(42)),
                outcomeSeconds < 0 ? "-" : qPrintable(QString::number(outcomeSeconds, 'f', 2) + " s"), start,
                peak - start, end - start);
    std::fflush(stdout);
    standIn.kill();
    standIn.waitForFinished();
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    TestEnvironment::prepare();
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.value(1) == QLatin1String("--case"))
        return runCase(arguments.value(2), arguments.value(3).toInt());
    const int seconds = arguments.size() > 1 ? qMax(1, arguments.value(1).toInt()) : 8;
    std::printf("answer cap %lld bytes (lookup), %lld bytes (picture); each case watched %d s\n",
                qint64(DictionaryModel::kMaxAnswerBytes), qint64(QWebImageWidget::kMaxImageBytes), seconds);
    std::printf("| %-48s | %-42s | %8s | %10s | %12s | %12s |\n|---|---|---|---|---|---|\n", "case",
                "outcome", "after", "RSS start", "peak growth", "growth at end");
    std::fflush(stdout);
    for (const Case& c : kCases) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--case"), QLatin1String(c.name), QString::number(seconds)});
        child.waitForFinished(-1);
    }
    return 0;
}
