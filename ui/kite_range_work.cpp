// The kite's ranges on threads beside the window's.
#include "ui/kite_range_work.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace dir5 {

KiteRangeWork::KiteRangeWork(SolverInput input, SolverResult result)
    : input_(std::move(input)), result_(std::move(result)) {
    // A few helpers are enough: the window's thread joins in once it has painted, and a
    // machine of two cores keeps one for the window and the display server.
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned helpers = std::min(cores > 1 ? cores - 1 : 0u, 4u);
    for (unsigned k = 0; k < helpers; ++k) {
        try {
            helpers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break; // no thread to be had: take() works out the rest
        }
    }
}

KiteRangeWork::~KiteRangeWork() {
    next_.store(line_count);
    join();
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

void KiteRangeWork::join() {
    for (std::thread& helper : helpers_) {
        helper.join();
    }
    helpers_.clear();
}

LineRanges KiteRangeWork::take() {
    work();
    join();
    return ranges_;
}

} // namespace dir5
