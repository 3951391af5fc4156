// What a user sees: the real main window over a generated dictionary of 200,000
// English–Chinese and 200,000 Chinese–English headwords. The words are typed into the
// search box and Return is pressed; each lookup is timed from the Return key event to the
// end of the first paint of the result view after its page has loaded the new article.
// The first lookup after start is reported apart from the 2nd–100th. RSS and PSS are read
// at idle after start, 1 s after the 100 lookups, and after a pause of the user's (4 s
// after the lookups). The online dictionary is pointed at a closed port, so the offline
// article is what gets drawn. Run under an X server:
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/bin/bench_lookup_ui
// LEXORIN_BENCH_HEADWORDS changes the dictionaries' size. With --write-only FOLDER it
// writes the dictionaries and the word list (2,000 words, the first 100 those of the
// lookups) into FOLDER and ends: bench/peers/run-peers gives them to the peers.
// LEXORIN_BENCH_RESOURCES names an installed resources folder (the real data) whose
// dictionaries are used instead, the words drawn from its own ec and ce.
// LEXORIN_BENCH_SMAPS=FOLDER keeps the mapping tables at idle and after the lookups there.
#include "app/Lexorin.h"
#include "app/LexorinApplication.h"
#include "app/LineEdit.h"
#include "bench/BenchHeadwords.h"
#include "dictionary/DictionaryModel.h"
#include "offline/OfflineEngine.h"
#include "offline/OfflineUtilities.h"
#include "result/QueryResultPage.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/SyntheticDictionary.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestSeams.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QWebFrame>
#include <QWebView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kLookups = 100;
constexpr int kListedWords = 2000;
// Every service at a closed port: every online request fails at once, so the offline
// article is what gets drawn.
constexpr char kClosedPortTable[] = R"({
    "dict_pc_ovadi": "http://127.0.0.1:9/dict/index.php",
    "association_word": "http://127.0.0.1:9/interface/index.php",
    "fyapi_ovadi": "http://127.0.0.1:9/api.php",
    "dailysentence": "http://127.0.0.1:9/index.php",
    "dailysentence_site": "http://127.0.0.1:9",
    "privacy_policy": "http://127.0.0.1:9/privacy.html",
    "terms_of_service": "http://127.0.0.1:9/terms.html"
})";

struct Memory {
    double rss = 0;
    double pss = 0;
    double anonymous = 0;
};

// Resident and proportional set sizes in MiB, from the kernel's summary of the mappings.
Memory memoryNow() {
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    Memory memory;
    if (!rollup.open(QIODevice::ReadOnly))
        return memory;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        if (fields.at(0) == "Rss:")
            memory.rss = fields.at(1).toDouble() / 1024;
        else if (fields.at(0) == "Pss:")
            memory.pss = fields.at(1).toDouble() / 1024;
        else if (fields.at(0) == "Anonymous:")
            memory.anonymous = fields.at(1).toDouble() / 1024;
    }
    return memory;
}

// With LEXORIN_BENCH_SMAPS naming a folder, the whole mapping table is kept there under
// `name`, to see which mappings a lookup grows.
void keepMappings(const char* name) {
    const QString folder = qEnvironmentVariable("LEXORIN_BENCH_SMAPS");
    if (folder.isEmpty())
        return;
    QFile mappings(QStringLiteral("/proc/self/smaps"));
    QFile kept(folder + QLatin1Char('/') + QLatin1String(name));
    if (mappings.open(QIODevice::ReadOnly) && kept.open(QIODevice::WriteOnly))
        kept.write(mappings.readAll());
}

// A running event loop, as the program has between the user's keys: objects that the
// keys had deleted later are deleted there, which processEvents() never does for them.
void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Watches the result page's web views: after arm(word), the first paint of one of them
// whose page then shows the word ends the lookup. Views made during a lookup count too.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* resultPage) : m_resultPage(resultPage) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    void arm(const QString& word) {
        m_word = word;
        m_painted = -1;
        m_timer.start();
    }
    // Milliseconds from arm() to the end of the paint; negative after `limitMs` without it.
    double wait(int limitMs) {
        QElapsedTimer waited;
        waited.start();
        while (m_painted < 0 && waited.elapsed() < limitMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        m_timer.invalidate();
        return m_painted;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !m_timer.isValid() || m_painted >= 0)
            return false;
        auto* view = qobject_cast<QWebView*>(watched);
        if (!view || !m_resultPage->isAncestorOf(view))
            return false;
        view->event(event);
        const double ms = double(m_timer.nsecsElapsed()) / 1e6;
        if (view->page()->mainFrame()->toPlainText().contains(m_word))
            m_painted = ms;
        return true;
    }

private:
    QWidget* m_resultPage;
    QString m_word;
    QElapsedTimer m_timer;
    double m_painted = -1;
};

struct Setup {
    QStringList words;
};

Setup& setup() {
    static Setup s;
    return s;
}

int headwordCount() {
    const int asked = qEnvironmentVariableIntValue("LEXORIN_BENCH_HEADWORDS");
    return asked > 0 ? asked : 200000;
}

// Writes ec and ce, the words to look up and a url table naming a closed port, so every
// online request fails at once. Runs in a child process, so that the writing leaves
// nothing in the measured process's memory.
bool writeDictionaries(const QString& resources) {
    const QString basic = resources + QStringLiteral("/dictBasicInfo");
    const QStringList english =
        SyntheticDictionary::headwords(SyntheticDictionary::EnglishChinese, headwordCount(), 1);
    const QStringList chinese =
        SyntheticDictionary::headwords(SyntheticDictionary::ChineseEnglish, headwordCount(), 2);
    if (!SyntheticDictionary::write(SyntheticDictionary::EnglishChinese, english, basic + "/ec") ||
        !SyntheticDictionary::write(SyntheticDictionary::ChineseEnglish, chinese, basic + "/ce"))
        return false;
    QRandomGenerator random(7);
    QStringList words;
    for (int i = 0; i < kListedWords; ++i) {
        const QStringList& source = random.bounded(4) == 0 ? chinese : english;
        words.append(source.at(random.bounded(source.size())));
    }
    QFile list(resources + QStringLiteral("/words.txt"));
    QFile table(resources + QStringLiteral("/url.json"));
    if (!list.open(QIODevice::WriteOnly) || !table.open(QIODevice::WriteOnly))
        return false;
    list.write(words.join(QLatin1Char('\n')).toUtf8());
    table.write(kClosedPortTable);
    return true;
}

// The lookups over an installed resources folder: a quarter Chinese, as for the generated
// dictionaries.
bool prepareInstalled(const QString& installed, const QString& resources) {
    const QString basic = installed + QStringLiteral("/dictBasicInfo");
    const QStringList english = headwordsIn(basic + QStringLiteral("/ec"));
    const QStringList chinese = headwordsIn(basic + QStringLiteral("/ce"));
    if (english.isEmpty() || chinese.isEmpty())
        return false;
    QRandomGenerator random(7);
    for (int i = 0; i < kLookups; ++i) {
        const QStringList& source = random.bounded(4) == 0 ? chinese : english;
        setup().words.append(source.at(random.bounded(source.size())));
    }
    QFile table(resources + QStringLiteral("/url.json"));
    if (!table.open(QIODevice::WriteOnly))
        return false;
    table.write(kClosedPortTable);
    table.close();
    qputenv("LEXORIN_URL_JSON", QFile::encodeName(table.fileName()));
    TestSeams::setResourcesPath(installed);
    return true;
}

bool prepareResources(const QString& resources, const QString& programFolder) {
    const QString installed = qEnvironmentVariable("LEXORIN_BENCH_RESOURCES");
    if (!installed.isEmpty())
        return prepareInstalled(installed, resources);
    const pid_t child = fork();
    if (child == 0)
        _exit(writeDictionaries(resources) ? 0 : 1);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    QFile list(resources + QStringLiteral("/words.txt"));
    if (!list.open(QIODevice::ReadOnly))
        return false;
    setup().words = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n')).mid(0, kLookups);
    // The sample Oxford database beside the program, as an installed program has it.
    QFile::link(programFolder + QStringLiteral("/resources/oxford2.db"),
                resources + QStringLiteral("/oxford2.db"));
    qputenv("LEXORIN_URL_JSON", QFile::encodeName(resources + QStringLiteral("/url.json")));
    TestSeams::setResourcesPath(resources);
    return setup().words.size() == kLookups;
}

// Latin letters as key presses, other characters as an input method commits them.
void typeWord(QWidget* edit, const QString& word) {
    for (const QChar c : word) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(edit, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(edit, &commit);
        }
    }
}

double percentile(std::vector<double> values, int percent) {
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, values.size() * percent / 100));
}

void BM_ReturnToPaint(benchmark::State& state) {
    ShellFixture shell;
    // Idle after start: the window drawn and the dictionaries' cache handed over.
    const QString firstText =
        OfflineUtilities::getSharedUtilities()->getDictBasicPath() + QStringLiteral("/ec/0.dix");
    QElapsedTimer waited;
    waited.start();
    while (OfflineEngine::getSharedOfflineEngine()->getDixContentFromCache(firstText).isEmpty() &&
           waited.elapsed() < 60000)
        settle(50);
    settle(2000);
    const Memory idle = memoryNow();
    keepMappings("idle.smaps");
    PaintWatch watch(shell.resultPage());
    std::vector<double> later;
    double first = -1;
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i) {
            const QString& word = setup().words.at(i);
            shell.edit()->setFocus();
            shell.edit()->selectAll();
            typeWord(shell.edit(), word);
            // The typing preview runs as the user would leave it: a short pause.
            settle(150);
            watch.arm(word);
            QTest::keyClick(shell.edit(), Qt::Key_Return);
            const double ms = watch.wait(5000);
            if (ms < 0) {
                state.SkipWithError("no paint of a new article");
                return;
            }
            if (i == 0)
                first = ms;
            else
                later.push_back(ms);
            settle(50);
        }
    }
    settle(1000);
    const Memory after = memoryNow();
    keepMappings("after.smaps");
    settle(3000);
    const Memory paused = memoryNow();
    state.counters["first_ms"] = first;
    state.counters["median_ms"] = percentile(later, 50);
    state.counters["p90_ms"] = percentile(later, 90);
    state.counters["rss_idle_MiB"] = idle.rss;
    state.counters["pss_idle_MiB"] = idle.pss;
    state.counters["rss_100_MiB"] = after.rss;
    state.counters["pss_100_MiB"] = after.pss;
    state.counters["rss_100_paused_MiB"] = paused.rss;
    state.counters["anon_idle_MiB"] = idle.anonymous;
    state.counters["anon_100_MiB"] = after.anonymous;
}
BENCHMARK(BM_ReturnToPaint)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("LEXORIN_TEST_X11", "1");
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    if (argc == 3 && QByteArray(argv[1]) == "--write-only")
        return writeDictionaries(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    TestEnvironment::prepare();
    const QString resources = TestEnvironment::makeFolder(QStringLiteral("resources"));
    const QString programFolder = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath();
    if (!prepareResources(resources, programFolder)) {
        std::fprintf(stderr, "cannot write the dictionaries\n");
        return 1;
    }
    LexorinApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
