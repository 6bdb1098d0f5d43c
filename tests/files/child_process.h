// A child process that a test forks, never left behind by the test.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dir5::testing {

// A child process of a test, killed and reaped when the test leaves it behind, by an assertion
// that fails as much as by its end, so that no stopped child outlives the test.
class ChildProcess {
public:
    ChildProcess() : pid_(::fork()) {}
    ~ChildProcess() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    operator pid_t() const { return pid_; }

    // waitpid, which knows when the child is gone.
    pid_t wait(int* status, int options) {
        const pid_t result = ::waitpid(pid_, status, options);
        if (result == pid_ && (WIFEXITED(*status) || WIFSIGNALED(*status))) {
            reaped_ = true;
        }
        return result;
    }

private:
    pid_t pid_;
    bool reaped_ = false;
};

} // namespace dir5::testing
