// The side-by-side harness: what a user feels of the program, each figure measured beside the
// least program that does the same job, in interleaved runs, and printed as a table of ratios.
//
//   batch     one batch run writing the start-up design's dimension file to standard output,
//             beside a plain C++ program writing the same bytes: wall time and peak memory
//   key       one key typed into A until the fields and the plot are painted (offscreen),
//             beside one key typed into the one field of the least Qt Widgets window, each the
//             mean of a Google Benchmark run (ui_bench) in a process of its own; with it what
//             one key into A costs the design (its runs of the solver, drawings of the plot,
//             calls of the scene listener, notices of changed fields)
//   typed key one key as a user types it: pressed on the X server's keyboard (XTest) while A
//             has the keyboard, until the X server reports the last drawing of its repaint,
//             beside the same key into the least window with one Qt line edit
//   start-up  from starting the program to its first painted frame on the X server, beside
//             the least Qt Widgets window (an empty QWidget)
//
// Three rows more are no goals but floors, what Qt alone takes for a part of the job: 28 plain
// line edits painting new texts (a key into A changes as many), in the process and typed on
// the X server, and the least window that shows one label (the first text of a program loads
// the fonts, which the empty window never does).
//
// The first painted frame is seen from outside the program: the harness asks the X server's
// Damage extension to report any drawing under the root window, starts the program, and
// takes the time of the first report. The typed key is seen the same way, to the last report
// of its drawing. Run it under Xvfb (scripts/bench does).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what);
}

// The environment of a measured program: the harness's own with `changes` applied (an empty
// value removes the variable).
std::vector<std::string> environment(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> result;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        if (changes.count(name) == 0) {
            result.push_back(entry);
        }
    }
    for (const auto& [name, value] : changes) {
        if (!value.empty()) {
            result.push_back(name + "=" + value);
        }
    }
    return result;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) {
        result.push_back(s.data());
    }
    result.push_back(nullptr);
    return result;
}

// A program started by the harness, its standard output kept in memory.
struct Child {
    pid_t pid;
    int out; // a memory file holding what the child wrote to standard output
};

Child start(std::vector<std::string> command, std::vector<std::string> env) {
    int out = memfd_create("stdout", 0);
    int null = open("/dev/null", O_RDWR);
    if (out < 0 || null < 0) {
        fail("cannot make the output file of a run");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, null, 0);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_adddup2(&actions, null, 2);
    std::vector<char*> argv = pointers(command);
    std::vector<char*> envp = pointers(env);
    pid_t pid;
    int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(null);
    if (error != 0) {
        fail("cannot start " + command[0] + ": " + std::strerror(error));
    }
    return {pid, out};
}

std::string output_of(const Child& child) {
    std::string text;
    char buffer[65536];
    lseek(child.out, 0, SEEK_SET);
    ssize_t n;
    while ((n = read(child.out, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(child.out);
    return text;
}

struct Finished {
    int status;
    double ms;
    double peak_mb; // the largest resident set of the run
    std::string out;
};

// Runs `command` to its end.
Finished run(const std::vector<std::string>& command, const std::vector<std::string>& env) {
    const Clock::time_point t0 = Clock::now();
    Child child = start(command, env);
    int status = 0;
    rusage usage{};
    if (wait4(child.pid, &status, 0, &usage) < 0) {
        fail("lost the run of " + command[0]);
    }
    Finished f;
    f.ms = ms_since(t0);
    f.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    f.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    f.out = output_of(child);
    return f;
}

struct Row {
    std::string what;
    std::string unit;
    std::vector<double> program; // the figure of every run
    std::vector<double> reference;
    std::string goal;
    double limit; // the ratio to stay within; 0 when the row is only informative
};

// The table of medians, and with `each_run` the figures of every run beneath each row.
void print(const std::vector<Row>& rows, int runs, bool each_run) {
    std::printf("%-60s %12s %12s %8s %7s\n", "what (medians of interleaved runs)", "program",
                "reference", "ratio", "goal");
    for (const Row& r : rows) {
        const double program = median(r.program);
        const double reference = median(r.reference);
        const double ratio = program / reference;
        char p[32], q[32];
        std::snprintf(p, sizeof p, "%.2f %s", program, r.unit.c_str());
        std::snprintf(q, sizeof q, "%.2f %s", reference, r.unit.c_str());
        const char* verdict = r.limit == 0 ? "" : ratio <= r.limit ? "  met" : "  NOT MET";
        std::printf("%-60s %12s %12s %7.2fx %7s%s\n", r.what.c_str(), p, q, ratio, r.goal.c_str(),
                    verdict);
        if (each_run) {
            for (const auto* figures : {&r.program, &r.reference}) {
                std::printf("    %s:", figures == &r.program ? "program  " : "reference");
                for (double f : *figures) {
                    std::printf(" %.2f", f);
                }
                std::printf("\n");
            }
        }
    }
    std::printf("(%d runs of each, interleaved)\n", runs);
}

// The batch run beside the plain writer, in alternating order; both must write the same bytes.
void measure_batch(const std::string& program, const std::string& writer, int runs,
                   std::vector<Row>& rows, const std::string& what) {
    // The plain writer holds the file with the decimal point; the batch run writes the locale's.
    std::vector<std::string> env = environment({{"LC_ALL", "C"}, {"LANG", "C"}});
    std::vector<std::string> batch = {program, "--batch", "--export", "-"};
    std::vector<std::string> plain = {writer};
    std::vector<double> batch_ms, batch_mb, plain_ms, plain_mb;
    for (int k = 0; k < runs; ++k) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool batch_turn = (turn == 0) == (k % 2 == 0);
            Finished f = run(batch_turn ? batch : plain, env);
            if (f.status != 0) {
                fail((batch_turn ? program : writer) + " ended with status " +
                     std::to_string(f.status));
            }
            (batch_turn ? batch_ms : plain_ms).push_back(f.ms);
            (batch_turn ? batch_mb : plain_mb).push_back(f.peak_mb);
            static std::string first;
            if (k == 0 && turn == 0) {
                first = f.out;
            } else if (f.out != first) {
                fail("the batch run and the plain writer wrote different bytes");
            }
        }
    }
    rows.push_back({what + ": time", "ms", batch_ms, plain_ms, "<= 1.5x", 1.5});
    rows.push_back({what + ": peak memory", "MB", batch_mb, plain_mb, "<= 2x", 2.0});
}

std::vector<std::string> csv_cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream cells_in(line);
    std::string cell;
    while (std::getline(cells_in, cell, ',')) {
        cells.push_back(cell);
    }
    return cells;
}

// What one repetition of a key benchmark found: its time and its counters by name.
struct KeyRun {
    double ms;
    std::map<std::string, double> counters;
};

// One repetition of one key benchmark of Google Benchmark, in a process of its own: the window
// changes the application's style for its fields, which would follow the least field in the
// same process. Its time comes back as a CSV line (name,iterations,real_time,cpu_time,unit,...)
// under a heading that names the columns, the benchmark's counters last.
KeyRun key_time(const std::string& bench, const char* benchmark) {
    std::vector<std::string> env = environment({{"QT_QPA_PLATFORM", "offscreen"}});
    Finished f = run({bench, std::string("--benchmark_filter=^") + benchmark + "$",
                      "--benchmark_min_time=0.2", "--benchmark_format=csv"},
                     env);
    if (f.status != 0) {
        fail(bench + " ended with status " + std::to_string(f.status));
    }
    std::istringstream lines(f.out);
    std::string line;
    std::vector<std::string> heading;
    while (std::getline(lines, line)) {
        if (line.rfind("name,", 0) == 0) {
            heading = csv_cells(line);
        }
        if (line.rfind(std::string("\"") + benchmark + "\",", 0) != 0) {
            continue;
        }
        std::vector<std::string> cells = csv_cells(line);
        if (cells.size() < 5) {
            break;
        }
        // A benchmark that skipped itself gives no time, and says why in its error column.
        if (cells[2].empty()) {
            fail(std::string(benchmark) + " did not run: " + (cells.size() > 9 ? cells[9] : f.out));
        }
        KeyRun r;
        const double real = std::stod(cells[2]);
        r.ms = cells[4] == "ns" ? real / 1e6 : cells[4] == "us" ? real / 1e3 : real;
        // The columns after the error's are the counters.
        const std::size_t first_counter = 10;
        for (std::size_t k = first_counter; k < cells.size() && k < heading.size(); ++k) {
            std::string name = heading[k];
            name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
            if (!cells[k].empty()) {
                r.counters[name] = std::stod(cells[k]);
            }
        }
        return r;
    }
    fail(std::string("the key benchmark gave no time for ") + benchmark + ":\n" + f.out);
}

// Runs each of `turns` once per round, `runs` rounds, each round starting one turn later, so
// that none of them always comes first or after the same one.
void interleave(int runs, const std::vector<std::function<void()>>& turns) {
    const int n = static_cast<int>(turns.size());
    for (int k = 0; k < runs; ++k) {
        for (int t = 0; t < n; ++t) {
            turns[static_cast<std::size_t>((t + k) % n)]();
        }
    }
}

// The key into A and the key into the least field, in alternating processes; with
// `before_bench` (the key benchmarks of an earlier build) the key into that build's A too.
void measure_key(const std::string& bench, const std::string& before_bench, int runs,
                 std::vector<Row>& rows, std::map<std::string, double>& counts) {
    std::vector<double> program, before, least, plain_fields;
    std::vector<std::function<void()>> turns = {
        [&] {
            KeyRun r = key_time(bench, "BM_key_into_A");
            program.push_back(r.ms);
            counts = r.counters;
        },
        [&] { least.push_back(key_time(bench, "BM_key_into_least_field").ms); },
        [&] { plain_fields.push_back(key_time(bench, "BM_texts_of_28_plain_fields").ms); }};
    if (!before_bench.empty()) {
        turns.push_back([&] { before.push_back(key_time(before_bench, "BM_key_into_A").ms); });
    }
    interleave(runs, turns);
    rows.push_back(
        {"one key typed into A, painted (offscreen)", "ms", program, least, "<= 2x", 2.0});
    if (!before.empty()) {
        rows.push_back(
            {"  before: the same key into the earlier build", "ms", before, least, "<= 2x", 2.0});
    }
    // Not a goal: what Qt alone takes to paint as many changed fields as a key into A changes.
    rows.push_back(
        {"  floor: new texts in 28 plain Qt fields, painted", "ms", plain_fields, least, "", 0});
}

// A rectangle of the screen that grows to hold every drawing reported.
struct Extent {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty = true;
    void add(int x, int y, int width, int height) {
        if (empty) {
            left = x, top = y, right = x + width, bottom = y + height;
            empty = false;
            return;
        }
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + width);
        bottom = std::max(bottom, y + height);
    }
};

// Drawing anywhere on the X server's screen, reported by the Damage extension: the first
// drawing after each settle, or with `every_drawing` each rectangle drawn, so that the last
// drawing of a repaint is seen too.
class DamageWatch {
public:
    explicit DamageWatch(bool every_drawing = false) {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) {
            fail("no X display (run the harness under xvfb-run)");
        }
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || !damage->present) {
            fail("the X server has no Damage extension");
        }
        damage_event_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(
            connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        root_ = screen->root;
        // Damage to the root window includes what is drawn into the windows on it.
        damage_ = xcb_generate_id(connection_);
        xcb_damage_create(connection_, damage_, root_,
                          every_drawing ? XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES
                                        : XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(connection_);
    }
    ~DamageWatch() { xcb_disconnect(connection_); }
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;

    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return root_; }

    // Waits until nothing has been drawn for a while (the previous run's window gone and the
    // screen behind it restored), then forgets what was drawn so far.
    void settle() {
        while (wait_for_damage(150)) {
        }
        xcb_damage_subtract(connection_, damage_, XCB_NONE, XCB_NONE);
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        while (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) {
            std::free(e);
        }
    }

    // True when something is drawn within `timeout_ms`; where it was drawn grows `drawn`.
    bool wait_for_damage(int timeout_ms, Extent* drawn = nullptr) {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) {
                const bool damaged = (e->response_type & 0x7f) == damage_event_;
                if (damaged && drawn != nullptr) {
                    const auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
                    drawn->add(d->area.x, d->area.y, d->area.width, d->area.height);
                }
                std::free(e);
                if (damaged) {
                    return true;
                }
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) {
                return false;
            }
            pollfd p{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&p, 1, static_cast<int>(left));
        }
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_damage_damage_t damage_;
    int damage_event_;
};

// An X server resets when its last client leaves, and refuses connections while it does: the
// harness holds a connection of its own for its whole run, so that the rows watched on the
// server can follow each other.
class XServerHold {
public:
    XServerHold() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~XServerHold() { xcb_disconnect(connection_); }
    XServerHold(const XServerHold&) = delete;
    XServerHold& operator=(const XServerHold&) = delete;

private:
    xcb_connection_t* connection_;
};

// The X server's keyboard, pressed through the XTest extension as a user's keyboard would be:
// the key reaches the window that has the keyboard like any other key.
class XKeyboard {
public:
    explicit XKeyboard(xcb_connection_t* connection) : connection_(connection) {
        const xcb_query_extension_reply_t* xtest =
            xcb_get_extension_data(connection_, &xcb_test_id);
        if (xtest == nullptr || !xtest->present) {
            fail("the X server has no XTest extension");
        }
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        first_ = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, first_, count), nullptr);
        if (map == nullptr) {
            fail("cannot read the X server's keyboard mapping");
        }
        per_code_ = map->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        symbols_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map));
        std::free(map);
    }

    // The keysyms of the keys the harness types (X11/keysymdef.h).
    static constexpr xcb_keysym_t digit_5 = 0x35, backspace = 0xff08, tab = 0xff09, end = 0xff57,
                                  shift = 0xffe1;

    void press(xcb_keysym_t key) { fake(XCB_KEY_PRESS, key); }
    void release(xcb_keysym_t key) { fake(XCB_KEY_RELEASE, key); }
    void type(xcb_keysym_t key) {
        press(key);
        release(key);
    }

private:
    void fake(uint8_t type, xcb_keysym_t key) {
        xcb_test_fake_input(connection_, type, code(key), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection_);
    }
    // The key that types `key` unshifted.
    xcb_keycode_t code(xcb_keysym_t key) const {
        for (std::size_t k = 0; per_code_ > 0 && k < symbols_.size(); k += per_code_) {
            if (symbols_[k] == key) {
                return static_cast<xcb_keycode_t>(first_ + k / per_code_);
            }
        }
        fail("the X server's keyboard has no key for keysym " + std::to_string(key));
    }

    xcb_connection_t* connection_;
    xcb_keycode_t first_;
    std::size_t per_code_;
    std::vector<xcb_keysym_t> symbols_;
};

// The window a started program shows: the viewable top-level window its process owns.
xcb_window_t shown_window(xcb_connection_t* c, xcb_window_t root, pid_t pid) {
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 11, "_NET_WM_PID"), nullptr);
    if (atom == nullptr) {
        return XCB_NONE;
    }
    const xcb_atom_t pid_atom = atom->atom;
    std::free(atom);
    xcb_window_t found = XCB_NONE;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (tree == nullptr) {
        return XCB_NONE;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int k = 0; k < xcb_query_tree_children_length(tree) && found == XCB_NONE; ++k) {
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[k]), nullptr);
        const bool viewable =
            attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (!viewable) {
            continue;
        }
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            c, xcb_get_property(c, 0, children[k], pid_atom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        if (property != nullptr && xcb_get_property_value_length(property) == 4 &&
            *static_cast<const uint32_t*>(xcb_get_property_value(property)) ==
                static_cast<uint32_t>(pid)) {
            found = children[k];
        }
        std::free(property);
    }
    std::free(tree);
    return found;
}

// The folders of a run of its own: settings that start empty, as on a first run.
class FreshFolders {
public:
    FreshFolders() {
        char folder_template[] = "/tmp/dir5_bench_XXXXXX";
        const char* folder = mkdtemp(folder_template);
        if (folder == nullptr) {
            fail("cannot make a temporary folder");
        }
        base_ = folder;
        std::filesystem::create_directories(base_ + "/config");
        std::filesystem::create_directories(base_ + "/runtime");
        chmod((base_ + "/runtime").c_str(), 0700);
    }
    ~FreshFolders() { std::filesystem::remove_all(base_); }
    FreshFolders(const FreshFolders&) = delete;
    FreshFolders& operator=(const FreshFolders&) = delete;

    // The harness's environment for a program shown on the X server.
    std::vector<std::string> environment_on_x() const {
        return environment({{"QT_QPA_PLATFORM", "xcb"},
                            {"XDG_CONFIG_HOME", base_ + "/config"},
                            {"XDG_RUNTIME_DIR", base_ + "/runtime"}});
    }

private:
    std::string base_;
};

// A program shown on the X server for the harness's keys, ended with the harness's scope.
class ShownProgram {
public:
    ShownProgram(DamageWatch& watch, const std::string& program,
                 const std::vector<std::string>& env)
        : watch_(watch), child_(start({program}, env)) {
        const Clock::time_point t0 = Clock::now();
        while (window_ == XCB_NONE) {
            if (ms_since(t0) > 20000) {
                fail(program + " showed no window within 20 s");
            }
            watch_.wait_for_damage(20);
            window_ = shown_window(watch_.connection(), watch_.root(), child_.pid);
        }
        // No window manager gives it the keyboard under Xvfb: the harness does.
        xcb_set_input_focus(watch_.connection(), XCB_INPUT_FOCUS_PARENT, window_, XCB_CURRENT_TIME);
        xcb_flush(watch_.connection());
    }
    ~ShownProgram() {
        kill(child_.pid, SIGTERM);
        int status;
        waitpid(child_.pid, &status, 0);
        close(child_.out);
    }
    ShownProgram(const ShownProgram&) = delete;
    ShownProgram& operator=(const ShownProgram&) = delete;

    // The window's width and height.
    std::pair<int, int> size() const {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(
            watch_.connection(), xcb_get_geometry(watch_.connection(), window_), nullptr);
        if (g == nullptr) {
            fail("the window is gone");
        }
        const std::pair<int, int> result{g->width, g->height};
        std::free(g);
        return result;
    }

private:
    DamageWatch& watch_;
    Child child_;
    xcb_window_t window_ = XCB_NONE;
};

// What one typed key took until the last drawing of its repaint, and where it drew.
struct TypedKey {
    double ms;
    Extent drawn;
};

// One key typed into the field that has the keyboard in a freshly started program: Shift+Tab
// from the first field of the window's order to its last (A in the program, the only field in
// the least window), End to leave the caret after the text, a few keys unmeasured so that the
// glyphs and caches are warm, then the measured key. Its drawing is over when the screen stays
// still for a while; the line edit's caret blinks twice a second, so the key is typed just
// after a blink, and a blink restarts with the key.
TypedKey typed_key(DamageWatch& watch, XKeyboard& keys, const std::string& program,
                   const std::vector<std::string>& env) {
    watch.settle();
    ShownProgram shown(watch, program, env);
    watch.settle();
    keys.press(XKeyboard::shift);
    keys.type(XKeyboard::tab);
    keys.release(XKeyboard::shift);
    keys.type(XKeyboard::end);
    watch.settle();
    for (int k = 0; k < 2; ++k) {
        keys.type(XKeyboard::digit_5);
        watch.settle();
        keys.type(XKeyboard::backspace);
        watch.settle();
    }
    if (!watch.wait_for_damage(2000)) {
        fail(program + " shows no caret blinking: no field has the keyboard");
    }
    // The blink's drawing is one rectangle; a little later the screen is still.
    while (watch.wait_for_damage(3)) {
    }
    const Clock::time_point t0 = Clock::now();
    keys.type(XKeyboard::digit_5);
    TypedKey result{-1, {}};
    constexpr int still_ms = 200;
    while (watch.wait_for_damage(still_ms, &result.drawn)) {
        result.ms = ms_since(t0);
    }
    if (result.ms < 0) {
        fail("a key typed into " + program + " drew nothing");
    }
    return result;
}

// The key typed into A and into the least window's line edit, in alternating runs, and with
// `before` (an earlier build of the program) into its A too. A key that reaches A changes
// texts all over the window and the plot: a key whose drawing stays within a small part of
// the window went elsewhere, and would be measured for the wrong field.
void measure_typed_key(const std::string& program, const std::string& before,
                       const std::string& least, const std::string& plain_fields, int runs,
                       std::vector<Row>& rows) {
    DamageWatch watch(true);
    XKeyboard keys(watch.connection());
    FreshFolders folders;
    const std::vector<std::string> env = folders.environment_on_x();
    auto into_A = [&](const std::string& path, std::vector<double>& ms) {
        TypedKey key = typed_key(watch, keys, path, env);
        if (key.drawn.right - key.drawn.left < 400 || key.drawn.bottom - key.drawn.top < 300) {
            fail("a key typed into " + path +
                 " drew only a small part of its window: it did not reach A");
        }
        ms.push_back(key.ms);
    };
    std::vector<double> program_ms, before_ms, least_ms, plain_ms;
    std::vector<std::function<void()>> turns = {
        [&] { into_A(program, program_ms); },
        [&] { least_ms.push_back(typed_key(watch, keys, least, env).ms); },
        [&] { plain_ms.push_back(typed_key(watch, keys, plain_fields, env).ms); }};
    if (!before.empty()) {
        turns.push_back([&] { into_A(before, before_ms); });
    }
    interleave(runs, turns);
    rows.push_back({"one key typed into A on the X server, to its last drawing", "ms", program_ms,
                    least_ms, "<= 2x", 2.0});
    if (!before.empty()) {
        rows.push_back({"  before: the same key into the earlier build", "ms", before_ms, least_ms,
                        "<= 2x", 2.0});
    }
    // Not a goal: what Qt alone takes on the X server to show a key that changes 28 fields.
    rows.push_back(
        {"  floor: a key that changes 28 plain Qt fields", "ms", plain_ms, least_ms, "", 0});
}

double time_to_first_frame(DamageWatch& watch, const std::string& program,
                           const std::vector<std::string>& env) {
    watch.settle();
    const Clock::time_point t0 = Clock::now();
    Child child = start({program}, env);
    const bool drawn = watch.wait_for_damage(20000);
    const double ms = ms_since(t0);
    kill(child.pid, SIGTERM);
    int status;
    waitpid(child.pid, &status, 0);
    close(child.out);
    if (!drawn) {
        fail(program + " painted nothing within 20 s");
    }
    return ms;
}

void measure_start_up(const std::string& program, const std::string& least,
                      const std::string& label, int runs, std::vector<Row>& rows) {
    DamageWatch watch;
    // Each run starts from the same empty settings, in folders of the harness's own.
    FreshFolders folders;
    const std::vector<std::string> env = folders.environment_on_x();
    const std::string* programs[3] = {&program, &least, &label};
    std::vector<double> ms[3];
    // One run of each first, unmeasured, so that all start with warm file caches.
    for (const std::string* p : programs) {
        time_to_first_frame(watch, *p, env);
    }
    for (int k = 0; k < runs; ++k) {
        for (int turn = 0; turn < 3; ++turn) {
            const int which = (turn + k) % 3;
            ms[which].push_back(time_to_first_frame(watch, *programs[which], env));
        }
    }
    rows.push_back(
        {"start-up to the first painted window (Xvfb)", "ms", ms[0], ms[1], "<= 1.2x", 1.2});
    // Not a goal: the least window that shows any text at all, and so loads the fonts.
    rows.push_back({"  floor: the least window with one label", "ms", ms[2], ms[1], "", 0});
}

// What one key into A cost the design and the window in the last run of its benchmark.
void print_counts(const std::map<std::string, double>& counts) {
    if (counts.empty()) {
        return;
    }
    std::printf("per key into A (ui_bench BM_key_into_A):");
    for (const auto& [name, value] : counts) {
        std::printf(" %s %.2f", name.c_str(), value);
    }
    std::printf("\n");
}

void usage() {
    std::fprintf(
        stderr, "Usage: side_by_side [--runs N] [--each-run] [batch] [key] [typed-key] [start-up]\n"
                "Measures the rows named (all by default), each in N interleaved runs of the\n"
                "program and of its reference (20 by default), and prints their medians\n"
                "(with --each-run the figure of every run too).\n");
}
} // namespace

int main(int argc, char** argv) {
    int runs = 20;
    bool each_run = false;
    std::string before; // the build folder of an earlier revision
    std::vector<std::string> wanted;
    for (int k = 1; k < argc; ++k) {
        std::string a = argv[k];
        if (a == "--runs" && k + 1 < argc) {
            runs = std::atoi(argv[++k]);
        } else if (a == "--before" && k + 1 < argc) {
            before = argv[++k];
        } else if (a == "--each-run") {
            each_run = true;
        } else if (a == "batch" || a == "key" || a == "typed-key" || a == "start-up") {
            wanted.push_back(a);
        } else {
            usage();
            return 2;
        }
    }
    if (runs < 1) {
        usage();
        return 2;
    }
    if (wanted.empty()) {
        wanted = {"batch", "key", "typed-key", "start-up"};
    }
    auto asked = [&](const char* row) {
        return std::find(wanted.begin(), wanted.end(), row) != wanted.end();
    };
    std::vector<Row> rows;
    std::map<std::string, double> counts;
    std::optional<XServerHold> hold;
    if (asked("typed-key") || asked("start-up")) {
        hold.emplace();
    }
    try {
        if (asked("batch")) {
            measure_batch(DIR5_PROGRAM_PATH, DIR5_PLAIN_WRITER_PATH, runs, rows,
                          "one batch run (--batch --export -)");
        }
        if (asked("key")) {
            measure_key(DIR5_UI_BENCH_PATH, before.empty() ? "" : before + "/bench/ui_bench", runs,
                        rows, counts);
        }
        if (asked("typed-key")) {
            measure_typed_key(DIR5_PROGRAM_PATH,
                              before.empty() ? "" : before + "/app/Vesk_VAZ_calculator",
                              DIR5_LEAST_FIELD_PATH, DIR5_LEAST_FIELDS_PATH, runs, rows);
        }
        if (asked("start-up")) {
            measure_start_up(DIR5_PROGRAM_PATH, DIR5_LEAST_WINDOW_PATH, DIR5_LEAST_LABEL_PATH, runs,
                             rows);
        }
    } catch (const std::exception& e) {
        print(rows, runs, each_run);
        print_counts(counts);
        std::fprintf(stderr, "side_by_side: %s\n", e.what());
        return 1;
    }
    print(rows, runs, each_run);
    print_counts(counts);
    return 0;
}
