// The whole kite's ranges of one run, worked out on threads beside the window's.
#pragma once

#include <atomic>
#include <thread>
#include <vector>

#include "model/line_ranges.h"

namespace dir5 {

// The kite's range of each of the eighteen lines costs dozens of runs of the solver, some
// thousand in all: too much to wait for between two keys, yet wanted in the tooltips as soon
// as the key is shown. Made when a key has solved the design, the work starts at once on
// helper threads, each taking the next line not yet begun, while the window's thread paints
// the key; take() then works out on the caller's thread what is left, waits for the lines
// under way and gives the ranges. The threads read only the work's own copy of the run.
class KiteRangeWork {
public:
    KiteRangeWork(SolverInput input, SolverResult result);
    // Lines not yet begun are left; the helpers end with the line each is on.
    ~KiteRangeWork();
    KiteRangeWork(const KiteRangeWork&) = delete;
    KiteRangeWork& operator=(const KiteRangeWork&) = delete;

    const SolverInput& input() const { return input_; }
    const SolverResult& result() const { return result_; }
    // The ranges of every line, those of kite_ranges.
    LineRanges take();

private:
    static constexpr size_t line_count = ARow::lines + BRow::lines;
    // Works out lines until none is left to begin.
    void work();
    void join();

    const SolverInput input_;
    const SolverResult result_;
    // Each line is written by the one thread that took it, and read after the threads end.
    LineRanges ranges_;
    std::atomic<size_t> next_{0};
    std::vector<std::thread> helpers_;
};

} // namespace dir5
