// The program's rule for the signals that would end it during a save, set before it reads or
// writes anything: seen from outside, in the signal masks of the running program.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/files/child_process.h"

namespace {

// A mask line of /proc/PID/status, such as "SigCgt:\t0000000000004003": bit k is signal k + 1.
unsigned long long signal_mask(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stoull(line.substr(field.size() + 1), nullptr, 16);
        }
    }
    return 0;
}

bool has(unsigned long long mask, int signal) {
    return ((mask >> (signal - 1)) & 1) != 0;
}

// The program in batch mode, waiting for its import on a pipe that the test holds; ended and
// reaped however the test ends.
class WaitingProgram {
public:
    explicit WaitingProgram(bool ignoring_hangups) {
        if (child_ == 0) {
            ::dup2(input_.read, 0);
            ::close(input_.read);
            ::close(input_.write);
            if (ignoring_hangups) {
                std::signal(SIGHUP, SIG_IGN); // as nohup starts it
            }
            ::execl(DIR5_PROGRAM_PATH, DIR5_PROGRAM_PATH, "--batch", "--import", "-", "--export",
                    "/dev/null", static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }

    pid_t pid() const { return child_; }
    // The caught signals, once the program has set its rule (or after five seconds).
    unsigned long long caught_once_started() const {
        for (int k = 0; k < 500; ++k) {
            if (unsigned long long caught = signal_mask(pid(), "SigCgt"); has(caught, SIGTERM)) {
                return caught;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return signal_mask(pid(), "SigCgt");
    }
    // How the program ended.
    int wait() {
        int status = 0;
        child_.wait(&status, 0);
        return status;
    }

private:
    // Made before the program starts, so that it inherits the end it reads.
    struct Pipe {
        Pipe() {
            int ends[2];
            if (::pipe(ends) == 0) {
                read = ends[0];
                write = ends[1];
            }
        }
        ~Pipe() {
            ::close(read);
            ::close(write);
        }
        int read = -1;
        int write = -1;
    };
    Pipe input_;
    dir5::testing::ChildProcess child_;
};

TEST(SaveSignalPolicyTest, TheProgramCatchesTheEndingSignalsFromItsStart) {
    WaitingProgram program(false);
    ASSERT_GT(program.pid(), 0);
    const unsigned long long caught = program.caught_once_started();
    EXPECT_TRUE(has(caught, SIGINT));
    EXPECT_TRUE(has(caught, SIGTERM));
    EXPECT_TRUE(has(caught, SIGHUP));
    // A reader that leaves and the file-size limit stay as the program was started with them,
    // as do the signals the save has nothing to do with.
    EXPECT_FALSE(has(caught, SIGPIPE));
    EXPECT_FALSE(has(caught, SIGXFSZ));
    EXPECT_FALSE(has(caught, SIGQUIT));

    // Caught, the signal still ends the program with its own status.
    ::kill(program.pid(), SIGTERM);
    const int status = program.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

TEST(SaveSignalPolicyTest, ASignalTheProgramWasStartedToIgnoreStaysIgnored) {
    WaitingProgram program(true);
    ASSERT_GT(program.pid(), 0);
    const unsigned long long caught = program.caught_once_started();
    EXPECT_TRUE(has(caught, SIGTERM));
    EXPECT_FALSE(has(caught, SIGHUP));
    EXPECT_TRUE(has(signal_mask(program.pid(), "SigIgn"), SIGHUP));
}

} // namespace
