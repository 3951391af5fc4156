// Start-up time: from starting the lexorin process to the first expose of its 802 × 628
// main window. Needs an X server (run it under xvfb-run); watches the server from a
// connection of its own, so the program is measured exactly as it runs.
//   xvfb-run -a build/bin/bench_startup
// LEXORIN_BENCH_PROGRAM names another program to time the same way (one that shows an
// 802 × 628 window), for a floor to compare with.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char** environ;

namespace {
constexpr uint16_t kWidth = 802;
constexpr uint16_t kHeight = 628;
constexpr int kTimeoutMs = 20000;
constexpr int kRuns = 10;

std::string g_program;

struct Connection {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    ~Connection() { xcb_disconnect(c); }
};

void selectEvents(xcb_connection_t* c, xcb_window_t window, uint32_t mask) {
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
}

// The environment of the runs: settings folders of their own, shared by the runs, so that
// only the warm-up start writes a new config.json.
std::vector<std::string> environmentFor(const QString& root) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        if (text.rfind("XDG_", 0) != 0)
            variables.push_back(text);
    }
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        variables.push_back(std::string(name) + "=" + QDir(root).filePath(QLatin1String(name)).toStdString());
    return variables;
}

pid_t spawn(const std::vector<std::string>& variables) {
    std::vector<char*> env;
    for (const std::string& v : variables)
        env.push_back(const_cast<char*>(v.c_str()));
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(g_program.c_str()), nullptr};
    pid_t pid = 0;
    return posix_spawn(&pid, g_program.c_str(), nullptr, nullptr, argv, env.data()) == 0 ? pid : -1;
}

// Waits until a new top-level window of the main window's size is mapped; the server
// generates its first expose in the same step. False on time-out.
bool waitForMainWindowExpose(xcb_connection_t* c, xcb_window_t root) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    std::vector<xcb_window_t> mainSized;
    while (std::chrono::steady_clock::now() < deadline) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(c), &std::free);
        if (!event) {
            // Sleeps until the server has something to say, so the program has the processor.
            pollfd server{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&server, 1, 100);
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
            if (created->parent == root && created->width == kWidth && created->height == kHeight)
                mainSized.push_back(created->window);
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            auto* configured = reinterpret_cast<xcb_configure_notify_event_t*>(event.get());
            if (configured->width == kWidth && configured->height == kHeight)
                mainSized.push_back(configured->window);
        } else if (type == XCB_MAP_NOTIFY) {
            auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
            if (std::find(mainSized.begin(), mainSized.end(), mapped->window) != mainSized.end())
                return true;
        }
    }
    return false;
}

// One start: the time to the main window's first expose, or a negative value on failure.
double timeOneStart(xcb_connection_t* c, xcb_window_t root, const std::vector<std::string>& variables) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = spawn(variables);
    if (pid < 0)
        return -1;
    const bool exposed = waitForMainWindowExpose(c, root);
    const auto end = std::chrono::steady_clock::now();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return exposed ? std::chrono::duration<double, std::milli>(end - start).count() : -1;
}

// A warm-up start, then ten in one iteration; the median is the figure, minimum and
// maximum beside it.
void BM_StartToFirstExpose(benchmark::State& state) {
    Connection connection;
    if (xcb_connection_has_error(connection.c)) {
        state.SkipWithError("no X server: run under xvfb-run");
        return;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.c)).data->root;
    selectEvents(connection.c, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    QTemporaryDir folders;
    const std::vector<std::string> variables = environmentFor(folders.path());
    if (timeOneStart(connection.c, root, variables) < 0) {
        state.SkipWithError("the main window was not shown");
        return;
    }
    for (auto _ : state) {
        std::vector<double> times;
        for (int run = 0; run < kRuns; ++run) {
            const double ms = timeOneStart(connection.c, root, variables);
            if (ms < 0) {
                state.SkipWithError("the main window was not shown");
                return;
            }
            times.push_back(ms);
        }
        std::sort(times.begin(), times.end());
        const double median = (times[kRuns / 2 - 1] + times[kRuns / 2]) / 2;
        state.SetIterationTime(median / 1000);
        state.counters["median_ms"] = median;
        state.counters["min_ms"] = times.front();
        state.counters["max_ms"] = times.back();
    }
}
BENCHMARK(BM_StartToFirstExpose)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QByteArray other = qgetenv("LEXORIN_BENCH_PROGRAM");
    g_program = other.isEmpty()
                    ? (QCoreApplication::applicationDirPath() + QStringLiteral("/lexorin")).toStdString()
                    : other.toStdString();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
