// Return → article painted, as a user sees it, for any program with an X11 window: the tool
// types each word into the window and presses Return through the XTEST extension, as a
// keyboard would, and polls the window's pixels of the article area every 2 ms (GetImage)
// until they change. Nothing runs inside the program measured.
//   return_to_paint --pid PID --area X,Y,W,H --words FILE [--select KEY] [--count N]
//                   [--warmup N] [--settle-ms MS] [--pause-ms MS] [--click X,Y] [--dump DIR]
// PID names the program; its largest viewable top-level window is used. The area is in
// the window's coordinates: the article's own area, so that a larger window or a repaint
// of the search box around it costs nothing. KEY is typed before each word to select the
// search text: "ctrl+a" or "ctrl+l"; --click clicks that place of the window first (the
// search field).
// Per lookup the tool
//   1. selects the search text, types the word (letters through their keys, other
//      characters through a spare key code mapped to them for the moment) and waits until
//      the area has not changed for the settle time: a typing preview is drawn by then;
//   2. with --pause-ms, leaves the X server alone for that long, as a person who reads
//      the typed word before pressing Return does: no request at all goes to the server
//      in the pause. Without it Return follows the last poll at once (the quick rhythm);
//   3. sends Return and notes the time;
//   4. polls the area: the first change is the time of the first image that differs both
//      from the image before Return and from the previous word's final page. Polling goes
//      on until the area has settled; the last change is the time of the first image equal
//      to that final one (a page drawn in two steps shows there).
// Beside the times each lookup shows what the program spent from Return to its last change,
// read from /proc (no request to the program or the server): the CPU time of all its
// threads and the page faults it took, and the moment of Return on the monotonic clock,
// to find the lookup in a trace (perf record -k CLOCK_MONOTONIC).
// Prints one line per lookup, then the median and 90th percentile of the first and of the
// last change over the lookups after the warm-up. With --dump the images before and at
// the first change are written as PPM files, to see that the change shows the new word.
// Needs the XTEST extension's headers to build: libxcb-xtest0-dev (Debian).
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kPollMs = 2;
constexpr int kLimitMs = 5000;
constexpr xcb_keysym_t kShift = 0xffe1;
constexpr xcb_keysym_t kControl = 0xffe3;
constexpr xcb_keysym_t kReturn = 0xff0d;

struct Options {
    long pid = 0;
    int x = 0, y = 0, width = 0, height = 0;
    std::string words;
    std::string select = "ctrl+a";
    int count = 20;
    int warmup = 1;
    int settleMs = 250;
    int pauseMs = 0;
    int clickX = -1, clickY = -1;
    std::string dump;
};

// What a process has spent so far: CPU time of all its threads, and page faults.
struct Usage {
    double cpuMs = 0;
    long faults = 0;
};

Usage usageOf(long pid) {
    Usage usage;
    const std::string root = "/proc/" + std::to_string(pid);
    if (DIR* tasks = opendir((root + "/task").c_str())) {
        while (const dirent* task = readdir(tasks)) {
            if (task->d_name[0] == '.')
                continue;
            std::ifstream schedstat(root + "/task/" + task->d_name + "/schedstat");
            double ns = 0;
            if (schedstat >> ns)
                usage.cpuMs += ns / 1e6;
        }
        closedir(tasks);
    }
    // Fields 10 and 12 of stat, after the name in parentheses: minor and major faults.
    std::ifstream stat(root + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close != std::string::npos) {
        long minor = 0, major = 0;
        if (std::sscanf(text.c_str() + close + 1, " %*c %*d %*d %*d %*d %*d %*u %ld %*u %ld", &minor,
                        &major) == 2)
            usage.faults = minor + major;
    }
    return usage;
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T> Reply<T> reply(T* r) {
    return Reply<T>(r, &std::free);
}

class Display {
public:
    Display() : m_c(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        loadKeymap();
    }
    ~Display() { xcb_disconnect(m_c); }
    bool ok() const { return !xcb_connection_has_error(m_c) && m_keysymsPerCode > 0; }
    xcb_connection_t* c() const { return m_c; }
    xcb_window_t root() const { return m_root; }

    xcb_atom_t atom(const char* name) const {
        auto r = reply(
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr));
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The largest viewable window whose _NET_WM_PID is pid, among the root's children and
    // theirs (a window manager puts a frame around each).
    xcb_window_t windowOf(long pid) const {
        const xcb_atom_t pidAtom = atom("_NET_WM_PID");
        xcb_window_t best = XCB_WINDOW_NONE;
        int bestArea = 0;
        std::vector<xcb_window_t> candidates = children(m_root);
        const std::size_t topLevels = candidates.size();
        for (std::size_t i = 0; i < topLevels; ++i) {
            const std::vector<xcb_window_t> inner = children(candidates[i]);
            candidates.insert(candidates.end(), inner.begin(), inner.end());
        }
        for (xcb_window_t w : candidates) {
            auto prop = reply(xcb_get_property_reply(
                m_c, xcb_get_property(m_c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
            if (!prop || xcb_get_property_value_length(prop.get()) != 4 ||
                *static_cast<uint32_t*>(xcb_get_property_value(prop.get())) != uint32_t(pid))
                continue;
            auto attributes =
                reply(xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, w), nullptr));
            auto geometry = reply(xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr));
            if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
                continue;
            const int area = geometry->width * geometry->height;
            if (area > bestArea) {
                bestArea = area;
                best = w;
            }
        }
        return best;
    }

    // The window's pixels in the rectangle, as the server has them now.
    bool image(xcb_window_t w, const Options& o, std::vector<uint8_t>& pixels) const {
        auto r =
            reply(xcb_get_image_reply(m_c,
                                      xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, int16_t(o.x),
                                                    int16_t(o.y), uint16_t(o.width), uint16_t(o.height), ~0u),
                                      nullptr));
        if (!r)
            return false;
        const uint8_t* data = xcb_get_image_data(r.get());
        pixels.assign(data, data + xcb_get_image_data_length(r.get()));
        return true;
    }

    void focus(xcb_window_t w) {
        auto geometry = reply(xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr));
        auto translated = reply(
            xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, w, m_root, 0, 0), nullptr));
        if (geometry && translated)
            xcb_warp_pointer(m_c, XCB_WINDOW_NONE, m_root, 0, 0, 0, 0,
                             int16_t(translated->dst_x + geometry->width / 2),
                             int16_t(translated->dst_y + geometry->height / 2));
        xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
        sync();
    }

    // A left click at that place of the window, as the mouse would make it.
    void click(xcb_window_t w, int x, int y) {
        auto translated = reply(xcb_translate_coordinates_reply(
            m_c, xcb_translate_coordinates(m_c, w, m_root, int16_t(x), int16_t(y)), nullptr));
        if (!translated)
            return;
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, translated->dst_x,
                            translated->dst_y, 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
        sync();
    }

    void key(xcb_keycode_t code, bool press) {
        xcb_test_fake_input(m_c, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME,
                            XCB_WINDOW_NONE, 0, 0, 0);
    }

    // A key of the keymap with that symbol, and whether Shift gives it; 0 for none.
    xcb_keycode_t codeOf(xcb_keysym_t sym, bool& shifted) const {
        for (int i = 0; i < int(m_codes); ++i) {
            for (int level = 0; level < 2 && level < m_keysymsPerCode; ++level) {
                if (m_keysyms[std::size_t(i * m_keysymsPerCode + level)] == sym) {
                    shifted = level == 1;
                    return xcb_keycode_t(m_minCode + i);
                }
            }
        }
        return 0;
    }

    // Presses and releases the key of sym; a symbol the keymap lacks is given a spare key
    // code while it is typed.
    void type(xcb_keysym_t sym) {
        bool shifted = false;
        xcb_keycode_t code = codeOf(sym, shifted);
        const bool borrowed = code == 0;
        if (borrowed) {
            code = spareCode();
            if (code == 0)
                return;
            mapCode(code, sym);
        }
        bool unused = false;
        const xcb_keycode_t shift = codeOf(kShift, unused);
        if (shifted)
            key(shift, true);
        key(code, true);
        key(code, false);
        if (shifted)
            key(shift, false);
        sync();
        if (borrowed) {
            // The program reads the key before the key code goes back to nothing.
            sleepMs(20);
            mapCode(code, 0);
        }
    }

    // "ctrl+a" and the like, or a single key name of the keymap ("Return").
    void chord(const std::string& keys) {
        std::vector<xcb_keycode_t> held;
        std::size_t from = 0;
        while (from <= keys.size()) {
            const std::size_t plus = keys.find('+', from);
            const std::string name =
                keys.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
            bool shifted = false;
            xcb_keysym_t sym = name == "ctrl"     ? kControl
                               : name == "shift"  ? kShift
                               : name == "Return" ? kReturn
                                                  : name[0];
            const xcb_keycode_t code = codeOf(sym, shifted);
            if (code) {
                key(code, true);
                held.push_back(code);
            }
            if (plus == std::string::npos)
                break;
            from = plus + 1;
        }
        for (auto it = held.rbegin(); it != held.rend(); ++it)
            key(*it, false);
        sync();
    }

    void sync() { reply(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

private:
    std::vector<xcb_window_t> children(xcb_window_t w) const {
        auto tree = reply(xcb_query_tree_reply(m_c, xcb_query_tree(m_c, w), nullptr));
        if (!tree)
            return {};
        const xcb_window_t* list = xcb_query_tree_children(tree.get());
        return std::vector<xcb_window_t>(list, list + xcb_query_tree_children_length(tree.get()));
    }

    void loadKeymap() {
        const xcb_setup_t* setup = xcb_get_setup(m_c);
        m_minCode = setup->min_keycode;
        m_codes = uint8_t(setup->max_keycode - setup->min_keycode + 1);
        auto map = reply(
            xcb_get_keyboard_mapping_reply(m_c, xcb_get_keyboard_mapping(m_c, m_minCode, m_codes), nullptr));
        if (!map)
            return;
        m_keysymsPerCode = map->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
        m_keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map.get()));
    }

    xcb_keycode_t spareCode() const {
        for (int i = int(m_codes) - 1; i >= 0; --i) {
            bool empty = true;
            for (int level = 0; level < m_keysymsPerCode; ++level)
                empty = empty && m_keysyms[std::size_t(i * m_keysymsPerCode + level)] == 0;
            if (empty)
                return xcb_keycode_t(m_minCode + i);
        }
        return 0;
    }

    void mapCode(xcb_keycode_t code, xcb_keysym_t sym) {
        std::vector<xcb_keysym_t> syms(std::size_t(m_keysymsPerCode), sym);
        xcb_change_keyboard_mapping(m_c, 1, code, uint8_t(m_keysymsPerCode), syms.data());
        sync();
        sleepMs(20);
    }

    xcb_connection_t* m_c;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_keycode_t m_minCode = 0;
    uint8_t m_codes = 0;
    int m_keysymsPerCode = 0;
    std::vector<xcb_keysym_t> m_keysyms;
};

// Keysyms of the characters of a UTF-8 word: Latin-1 as themselves, the rest as Unicode keysyms.
std::vector<xcb_keysym_t> keysymsOf(const std::string& word) {
    std::vector<xcb_keysym_t> syms;
    for (std::size_t i = 0; i < word.size();) {
        const auto byte = uint8_t(word[i]);
        uint32_t cp = byte;
        int extra = 0;
        if (byte >= 0xf0) {
            cp = byte & 0x07u;
            extra = 3;
        } else if (byte >= 0xe0) {
            cp = byte & 0x0fu;
            extra = 2;
        } else if (byte >= 0xc0) {
            cp = byte & 0x1fu;
            extra = 1;
        }
        for (int k = 1; k <= extra && i + std::size_t(k) < word.size(); ++k)
            cp = (cp << 6) | (uint8_t(word[i + std::size_t(k)]) & 0x3fu);
        i += std::size_t(extra) + 1;
        syms.push_back(cp < 0x100 ? cp : 0x01000000u | cp);
    }
    return syms;
}

void writePpm(const std::string& path, const std::vector<uint8_t>& bgrx, const Options& o);

// Polls until the area has not changed for settleMs; the last image read stays in `last`.
// Returns the time of the first image equal to the final one, from `start`; `last` was read
// at `lastAt`. Each new image is written to `dumpAs` + its time, when given; `usage`, when
// given, is the program's usage when the final image was first read.
double settle(Display& d, xcb_window_t w, const Options& o, std::vector<uint8_t>& last,
              Clock::time_point start, double lastAt = 0, const std::string& dumpAs = std::string(),
              Usage* usage = nullptr) {
    std::vector<uint8_t> now;
    auto stableSince = Clock::now();
    double firstOfLast = lastAt;
    while (msSince(start) < kLimitMs) {
        sleepMs(kPollMs);
        const double at = msSince(start);
        if (!d.image(w, o, now))
            break;
        if (now != last) {
            if (!dumpAs.empty())
                writePpm(dumpAs + std::to_string(int(at)) + "ms.ppm", now, o);
            last.swap(now);
            stableSince = Clock::now();
            firstOfLast = at;
            if (usage)
                *usage = usageOf(o.pid);
        } else if (msSince(stableSince) >= o.settleMs) {
            break;
        }
    }
    return firstOfLast;
}

void writePpm(const std::string& path, const std::vector<uint8_t>& bgrx, const Options& o) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << o.width << ' ' << o.height << "\n255\n";
    for (std::size_t i = 0; i + 3 < bgrx.size(); i += 4) {
        const char rgb[3] = {char(bgrx[i + 2]), char(bgrx[i + 1]), char(bgrx[i])};
        out.write(rgb, 3);
    }
}

double percentile(std::vector<double> values, int percent) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * std::size_t(percent) / 100)];
}

bool parseArea(const char* text, Options& o) {
    return std::sscanf(text, "%d,%d,%d,%d", &o.x, &o.y, &o.width, &o.height) == 4 && o.width > 0 &&
           o.height > 0;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--pid")
            o.pid = std::atol(value);
        else if (name == "--area" && !parseArea(value, o))
            return false;
        else if (name == "--words")
            o.words = value;
        else if (name == "--select")
            o.select = value;
        else if (name == "--count")
            o.count = std::atoi(value);
        else if (name == "--warmup")
            o.warmup = std::atoi(value);
        else if (name == "--settle-ms")
            o.settleMs = std::atoi(value);
        else if (name == "--pause-ms")
            o.pauseMs = std::atoi(value);
        else if (name == "--click")
            std::sscanf(value, "%d,%d", &o.clickX, &o.clickY);
        else if (name == "--dump")
            o.dump = value;
    }
    return o.pid > 0 && o.width > 0 && !o.words.empty() && o.count > 0 && o.pauseMs >= 0;
}
} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: %s --pid PID --area X,Y,W,H --words FILE [--select KEY] [--count N] "
                     "[--warmup N] [--settle-ms MS] [--pause-ms MS] [--click X,Y] [--dump DIR]\n",
                     argv[0]);
        return 2;
    }
    Display d;
    if (!d.ok()) {
        std::fprintf(stderr, "no X server\n");
        return 1;
    }
    xcb_window_t window = XCB_WINDOW_NONE;
    for (int tries = 0; tries < 1000 && window == XCB_WINDOW_NONE; ++tries) {
        window = d.windowOf(o.pid);
        if (window == XCB_WINDOW_NONE)
            sleepMs(10);
    }
    if (window == XCB_WINDOW_NONE) {
        std::fprintf(stderr, "no window of process %ld\n", o.pid);
        return 1;
    }
    std::ifstream list(o.words);
    std::vector<std::string> words;
    for (std::string line; words.size() < std::size_t(o.count) && std::getline(list, line);)
        if (!line.empty())
            words.push_back(line);
    d.focus(window);
    if (o.clickX >= 0) {
        d.click(window, o.clickX, o.clickY);
        sleepMs(200);
    }
    std::vector<uint8_t> previousPage, before, now;
    std::vector<double> firsts;
    std::vector<double> lasts;
    std::vector<double> cpus;
    for (std::size_t n = 0; n < words.size(); ++n) {
        d.chord(o.select);
        for (xcb_keysym_t sym : keysymsOf(words[n]))
            d.type(sym);
        d.image(window, o, before);
        settle(d, window, o, before, Clock::now());
        bool shiftedReturn = false;
        const xcb_keycode_t returnCode = d.codeOf(kReturn, shiftedReturn);
        // The image before Return is the settled one: reading it again would wake the server.
        if (o.pauseMs > 0)
            sleepMs(o.pauseMs);
        const Usage atReturn = usageOf(o.pid);
        const auto start = Clock::now();
        d.key(returnCode, true);
        xcb_flush(d.c());
        double first = -1;
        while (msSince(start) < kLimitMs) {
            const double at = msSince(start);
            if (!d.image(window, o, now))
                break;
            if (now != before && now != previousPage) {
                first = at;
                break;
            }
            sleepMs(kPollMs);
        }
        d.key(returnCode, false);
        xcb_flush(d.c());
        if (!o.dump.empty()) {
            writePpm(o.dump + "/" + std::to_string(n) + "-before.ppm", before, o);
            writePpm(o.dump + "/" + std::to_string(n) + "-first.ppm", now, o);
        }
        const std::string dumpAs = o.dump.empty() ? std::string() : o.dump + "/" + std::to_string(n) + "-at-";
        Usage atLast = usageOf(o.pid);
        const double settled = first < 0 ? -1 : settle(d, window, o, now, start, first, dumpAs, &atLast);
        previousPage = now;
        const double cpu = atLast.cpuMs - atReturn.cpuMs;
        std::printf(
            "%zu\t%s\tfirst change %.1f ms\tsettled %.1f ms\tcpu %.2f ms\tfaults %ld\treturn at %lld ns\n", n,
            words[n].c_str(), first, settled, cpu, atLast.faults - atReturn.faults,
            static_cast<long long>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count()));
        std::fflush(stdout);
        if (first < 0) {
            std::fprintf(stderr, "no change after Return for \"%s\"\n", words[n].c_str());
            return 1;
        }
        if (int(n) >= o.warmup) {
            firsts.push_back(first);
            lasts.push_back(settled);
            cpus.push_back(cpu);
        }
    }
    std::printf("pause_ms %d first_median_ms %.1f first_p90_ms %.1f last_median_ms %.1f last_p90_ms %.1f "
                "cpu_median_ms %.2f lookups %zu\n",
                o.pauseMs, percentile(firsts, 50), percentile(firsts, 90), percentile(lasts, 50),
                percentile(lasts, 90), percentile(cpus, 50), firsts.size());
    return 0;
}
