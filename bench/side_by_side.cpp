// The side-by-side harness: what a user feels of the program, each figure measured beside the
// least program that does the same job, in interleaved runs, and printed as a table of ratios.
//
//   batch     one batch run writing the start-up design's dimension file to standard output,
//             beside a plain C++ program writing the same bytes: wall time and peak memory
//   key       one key typed into A until the fields and the plot are painted (offscreen),
//             beside one key typed into the one field of the least Qt Widgets window, each the
//             mean of a Google Benchmark run (ui_bench) in a process of its own
//   start-up  from starting the program to its first painted frame on the X server, beside
//             the least Qt Widgets window (an empty QWidget)
//
// Two rows more are no goals but floors, what Qt alone takes for a part of the job: 28 plain
// line edits painting new texts (a key into A changes as many), and the least window that
// shows one label (the first text of a program loads the fonts, which the empty window never
// does).
//
// The first painted frame is seen from outside the program: the harness asks the X server's
// Damage extension to report any drawing under the root window, starts the program, and
// takes the time of the first report. Run it under Xvfb (scripts/bench does).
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
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <xcb/damage.h>
#include <xcb/xcb.h>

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
    double program;
    double reference;
    std::string goal;
    double limit; // the ratio to stay within; 0 when the row is only informative
};

void print(const std::vector<Row>& rows, int runs) {
    std::printf("%-52s %12s %12s %8s %7s\n", "what (medians of interleaved runs)", "program",
                "reference", "ratio", "goal");
    for (const Row& r : rows) {
        const double ratio = r.program / r.reference;
        char p[32], q[32];
        std::snprintf(p, sizeof p, "%.2f %s", r.program, r.unit.c_str());
        std::snprintf(q, sizeof q, "%.2f %s", r.reference, r.unit.c_str());
        const char* verdict = r.limit == 0 ? "" : ratio <= r.limit ? "  met" : "  NOT MET";
        std::printf("%-52s %12s %12s %7.2fx %7s%s\n", r.what.c_str(), p, q, ratio, r.goal.c_str(),
                    verdict);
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
    rows.push_back({what + ": time", "ms", median(batch_ms), median(plain_ms), "<= 1.5x", 1.5});
    rows.push_back(
        {what + ": peak memory", "MB", median(batch_mb), median(plain_mb), "<= 2x", 2.0});
}

// One repetition of one key benchmark of Google Benchmark, in a process of its own: the window
// changes the application's style for its fields, which would follow the least field in the
// same process. Its time comes back as a CSV line (name,iterations,real_time,cpu_time,unit,...).
double key_time(const std::string& bench, const char* benchmark) {
    std::vector<std::string> env = environment({{"QT_QPA_PLATFORM", "offscreen"}});
    Finished f = run({bench, std::string("--benchmark_filter=^") + benchmark + "$",
                      "--benchmark_min_time=0.2", "--benchmark_format=csv"},
                     env);
    if (f.status != 0) {
        fail(bench + " ended with status " + std::to_string(f.status));
    }
    std::istringstream lines(f.out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(std::string("\"") + benchmark + "\",", 0) != 0) {
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream cells_in(line);
        std::string cell;
        while (std::getline(cells_in, cell, ',')) {
            cells.push_back(cell);
        }
        if (cells.size() < 5) {
            break;
        }
        // A benchmark that skipped itself gives no time, and says why in its last column.
        if (cells[2].empty()) {
            fail(std::string(benchmark) + " did not run: " + (cells.size() > 9 ? cells[9] : f.out));
        }
        const double real = std::stod(cells[2]);
        return cells[4] == "ns" ? real / 1e6 : cells[4] == "us" ? real / 1e3 : real; // in ms
    }
    fail(std::string("the key benchmark gave no time for ") + benchmark + ":\n" + f.out);
}

// The key into A and the key into the least field, in alternating processes.
void measure_key(const std::string& bench, int runs, std::vector<Row>& rows) {
    std::vector<double> program, least, plain_fields;
    for (int k = 0; k < runs; ++k) {
        for (int turn = 0; turn < 3; ++turn) {
            switch ((turn + k) % 3) {
            case 0:
                program.push_back(key_time(bench, "BM_key_into_A"));
                break;
            case 1:
                least.push_back(key_time(bench, "BM_key_into_least_field"));
                break;
            default:
                plain_fields.push_back(key_time(bench, "BM_texts_of_28_plain_fields"));
            }
        }
    }
    rows.push_back({"one key typed into A, painted (offscreen)", "ms", median(program),
                    median(least), "<= 2x", 2.0});
    // Not a goal: what Qt alone takes to paint as many changed fields as a key into A changes.
    rows.push_back({"  floor: new texts in 28 plain Qt fields, painted", "ms",
                    median(plain_fields), median(least), "", 0});
}

// Drawing anywhere on the X server's screen, reported by the Damage extension.
class DamageWatch {
public:
    DamageWatch() {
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
        // Damage to the root window includes what is drawn into the windows on it.
        damage_ = xcb_generate_id(connection_);
        xcb_damage_create(connection_, damage_, screen->root, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(connection_);
    }
    ~DamageWatch() { xcb_disconnect(connection_); }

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

    // True when something is drawn within `timeout_ms`.
    bool wait_for_damage(int timeout_ms) {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) {
                const bool drawn = (e->response_type & 0x7f) == damage_event_;
                std::free(e);
                if (drawn) {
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
    xcb_damage_damage_t damage_;
    int damage_event_;
};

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
    char folder_template[] = "/tmp/dir5_bench_XXXXXX";
    const char* folder = mkdtemp(folder_template);
    if (folder == nullptr) {
        fail("cannot make a temporary folder");
    }
    const std::string base = folder;
    std::filesystem::create_directories(base + "/config");
    std::filesystem::create_directories(base + "/runtime");
    chmod((base + "/runtime").c_str(), 0700);
    std::vector<std::string> env = environment({{"QT_QPA_PLATFORM", "xcb"},
                                                {"XDG_CONFIG_HOME", base + "/config"},
                                                {"XDG_RUNTIME_DIR", base + "/runtime"}});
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
    std::filesystem::remove_all(base);
    rows.push_back({"start-up to the first painted window (Xvfb)", "ms", median(ms[0]),
                    median(ms[1]), "<= 1.2x", 1.2});
    // Not a goal: the least window that shows any text at all, and so loads the fonts.
    rows.push_back({"  floor: the least window with one label", "ms", median(ms[2]),
                    median(ms[1]), "", 0});
}

void usage() {
    std::fprintf(stderr,
                 "Usage: side_by_side [--runs N] [batch] [key] [start-up]\n"
                 "Measures the rows named (all by default), each in N interleaved runs of the\n"
                 "program and of its reference (20 by default), and prints their medians.\n");
}

} // namespace

int main(int argc, char** argv) {
    int runs = 20;
    std::vector<std::string> wanted;
    for (int k = 1; k < argc; ++k) {
        std::string a = argv[k];
        if (a == "--runs" && k + 1 < argc) {
            runs = std::atoi(argv[++k]);
        } else if (a == "batch" || a == "key" || a == "start-up") {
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
        wanted = {"batch", "key", "start-up"};
    }
    auto asked = [&](const char* row) {
        return std::find(wanted.begin(), wanted.end(), row) != wanted.end();
    };
    std::vector<Row> rows;
    try {
        if (asked("batch")) {
            measure_batch(DIR5_PROGRAM_PATH, DIR5_PLAIN_WRITER_PATH, runs, rows,
                          "one batch run (--batch --export -)");
        }
        if (asked("key")) {
            measure_key(DIR5_UI_BENCH_PATH, runs, rows);
        }
        if (asked("start-up")) {
            measure_start_up(DIR5_PROGRAM_PATH, DIR5_LEAST_WINDOW_PATH, DIR5_LEAST_LABEL_PATH, runs,
                             rows);
        }
    } catch (const std::exception& e) {
        print(rows, runs);
        std::fprintf(stderr, "side_by_side: %s\n", e.what());
        return 1;
    }
    print(rows, runs);
    return 0;
}
