// The whole kite's ranges of one run, worked out on threads beside the window's.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "model/line_ranges.h"

namespace dir5 {

// The kite's range of each of the eighteen lines costs dozens of runs of the solver, some
// thousand in all: too much to wait for between two keys, yet wanted in the tooltips as soon
// as the key is shown. Made when a key has solved the design, the work is handed at once to
// the program's few range helpers, threads started with the first work and kept waiting
// between keys (starting threads anew for every key cost the key more than its solve); each
// takes the next line not yet begun while the window's thread paints the key. take() then
// works out on the caller's thread what is left, waits for the lines under way and gives
// the ranges. The threads read only the work's own copy of the run.
class KiteRangeWork {
public:
    KiteRangeWork(SolverInput input, SolverResult result);
    // Lines not yet begun are left; the helpers end the line each is on, and are free for
    // the next work.
    ~KiteRangeWork();
    KiteRangeWork(const KiteRangeWork&) = delete;
    KiteRangeWork& operator=(const KiteRangeWork&) = delete;

    const SolverInput& input() const { return input_; }
    const SolverResult& result() const { return result_; }
    // The ranges of every line, those of kite_ranges.
    LineRanges take();

    // Works out lines until none is left to begin (a helper's share or the caller's).
    void work();
    // A helper's stay on this work: entered while the work is the helpers' current one.
    void enter();
    void leave();

private:
    static constexpr size_t line_count = ARow::lines + BRow::lines;
    // Waits until no helper is on a line of this work.
    void wait_for_helpers();

    const SolverInput input_;
    const SolverResult result_;
    // Each line is written by the one thread that took it, and read once every helper
    // has left.
    LineRanges ranges_;
    std::atomic<size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable left_;
    int helpers_on_ = 0;
};

} // namespace dir5
