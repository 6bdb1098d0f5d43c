// The kite's ranges on threads beside the window's.
#include "ui/window/kite_range_work.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace dir5 {

namespace {

// The threads that work out the ranges, one set for the program. A few are enough: the
// window's thread joins in once it has painted, and a machine of two cores keeps one for the
// window and the display server. They wait for the newest work and leave any older one.
class RangeHelpers {
public:
    static RangeHelpers& instance() {
        static RangeHelpers helpers;
        return helpers;
    }

    void post(KiteRangeWork* work) {
        {
            const std::lock_guard lock(mutex_);
            current_ = work;
            ++posts_;
        }
        posted_.notify_all();
    }

    // After this no helper begins on `work`; those already on it are counted by the work.
    void withdraw(KiteRangeWork* work) {
        const std::lock_guard lock(mutex_);
        if (current_ == work) {
            current_ = nullptr;
        }
    }

    RangeHelpers(const RangeHelpers&) = delete;
    RangeHelpers& operator=(const RangeHelpers&) = delete;

private:
    RangeHelpers() {
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned count = std::min(cores > 1 ? cores - 1 : 0u, 4u);
        for (unsigned k = 0; k < count; ++k) {
            try {
                threads_.emplace_back([this] { serve(); });
            } catch (const std::system_error&) {
                break; // no thread to be had: take() works out the rest
            }
        }
    }

    ~RangeHelpers() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            current_ = nullptr;
        }
        posted_.notify_all();
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }

    void serve() {
        unsigned long served = 0;
        for (;;) {
            KiteRangeWork* work = nullptr;
            {
                std::unique_lock lock(mutex_);
                // A work once served is left to the others and to take(): its lines are all
                // begun when this helper comes back from it.
                posted_.wait(lock,
                             [&] { return stopping_ || (current_ != nullptr && posts_ != served); });
                if (stopping_) {
                    return;
                }
                work = current_;
                served = posts_;
                work->enter();
            }
            work->work();
            work->leave();
        }
    }

    std::mutex mutex_;
    std::condition_variable posted_;
    KiteRangeWork* current_ = nullptr;
    // How many works were posted: each helper serves each work once.
    unsigned long posts_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace

KiteRangeWork::KiteRangeWork(SolverInput input, SolverResult result)
    : input_(std::move(input)), result_(std::move(result)) {
    RangeHelpers::instance().post(this);
}

KiteRangeWork::~KiteRangeWork() {
    RangeHelpers::instance().withdraw(this);
    next_.store(line_count);
    wait_for_helpers();
}

void KiteRangeWork::work() {
    for (size_t line = next_++; line < line_count; line = next_++) {
        if (line < ARow::lines) {
            ranges_.A[line] = kite_range(input_, result_, 'A', line);
        } else {
            ranges_.B[line - ARow::lines] = kite_range(input_, result_, 'B', line - ARow::lines);
        }
    }
}

void KiteRangeWork::enter() {
    const std::lock_guard lock(mutex_);
    ++helpers_on_;
}

void KiteRangeWork::leave() {
    // Told while the lock is held: once the last helper has left, the work may be destroyed
    // by the thread that waited for it, condition and all.
    const std::lock_guard lock(mutex_);
    --helpers_on_;
    left_.notify_all();
}

void KiteRangeWork::wait_for_helpers() {
    std::unique_lock lock(mutex_);
    left_.wait(lock, [this] { return helpers_on_ == 0; });
}

LineRanges KiteRangeWork::take() {
    RangeHelpers::instance().withdraw(this);
    work();
    wait_for_helpers();
    return ranges_;
}

} // namespace dir5
