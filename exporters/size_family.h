// A family of sizes: one design per size, each written to a folder of its own, and a summary.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "exporters/exporter_table.h"
// A family stops between two sizes when a signal asks it to (SignalStop, its `requested` the
// cancel of FamilyOptions), and then ends the program as the signal would have.
#include "files/temporary_file.h"
#include "model/decimal.h"
#include "model/design_state.h"

namespace dir5 {

// More sizes than anyone builds; a range of tiny steps stops here instead of filling a disk.
inline constexpr std::size_t largest_family = 10000;

// The sizes of a family as the builder writes them: a list "150,200,250" (numbers with "."),
// or a range "100:300:25" (from, to and step, either separator), every size from `from` up to
// `to` by `step`. Each size must be one the window keeps (at least 0.01 with two decimals,
// at most what a field holds), and no two may share a folder. The text of the refusal
// otherwise.
std::variant<std::vector<Decimal>, std::string> parse_family_sizes(std::string_view text);

// "DIR5-150.00": the folder of one size, the size with two decimals and "." whatever the
// locale, so that a script finds it under one name.
std::string family_folder_name(const Decimal& size);

// One file written into every size's folder: the exporter row, and the file's name there.
struct FamilyFile {
    const Exporter* exporter;
    std::string name;
};

struct FamilyPlan {
    std::vector<Decimal> sizes;
    std::filesystem::path folder; // where the size folders and the summary go
    std::vector<FamilyFile> files;
    // What the printed pages need (their paper, the design's file, their painter).
    WriteOptions write;
};

// The design of one size, made by the caller from its own copy of everything it reads: the
// design, or the messages that say why there is none. It runs on a worker thread.
struct SizedDesign {
    std::optional<DesignState> state;
    std::vector<std::string> messages;
};
using DesignAtSize = std::function<SizedDesign(const Decimal& size)>;

// What became of one size.
struct FamilyMember {
    Decimal size;
    // The design's messages, then each file that could not be written; empty when all is well.
    std::vector<std::string> messages;
    // What its files carry but does not stop them: the lines that do not fit, as the batch
    // mode names them ("A12: 56.58 cm too short").
    std::vector<std::string> notes;
    // Its row of the summary; empty when the size has no design.
    std::vector<std::string> summary;
    // Its folder holds every file it was to hold, each written whole (false too when the family
    // was cancelled first): only such a size is counted as written and is in the summary.
    bool done = false;
};

// Runs `job` on the thread the printed pages are painted on (the window's toolkit wants its
// own thread) and returns once it ran; false when it could not run (the family was stopped).
using PageThread = std::function<bool(const std::function<void()>& job)>;

struct FamilyOptions {
    // How many sizes are worked on at once: each on a thread of its own with its own design.
    unsigned workers = 1;
    // Told after each size, under a lock, from the thread that finished it: how many are done.
    std::function<void(std::size_t done, std::size_t total)> progress;
    // Set from outside to stop: no further size is begun, the ones begun are finished.
    const std::atomic<bool>* cancel = nullptr;
    // Where the printed pages are painted; none: on the thread that runs the family.
    PageThread page_thread;
};

struct FamilyOutcome {
    std::vector<FamilyMember> members; // in the order of the sizes
    bool cancelled = false;
    // The family's folder cannot be written in (it cannot be made, or it is another user's
    // link in a shared folder, save_target.h): then nothing is written at all.
    std::optional<std::string> folder_failure;
    // The summary could not be written (nothing when it was).
    std::optional<std::string> summary_failure;
};

// The name of the summary in the family's folder.
inline constexpr const char* family_summary_name = "summary.csv";

// The one runner of a family, for the window and the batch mode alike. Makes the family's
// folder and each size's folder, neither through another user's link in a shared folder (as a
// save refuses a file there, folder_refusal), and writes its files, each replaced only once it
// is whole: the files of every row on the workers, then the printed pages, size after size, on
// the page thread. Each size's lines that do not fit are its notes. Then the summary of the
// sizes that are done (also after a cancel, for those done so far).
FamilyOutcome write_family(const FamilyPlan& plan, const DesignAtSize& design_at,
                           const FamilyOptions& options);

// The workers a family runs on: the cores this process may use.
unsigned family_workers();

// The lines of the outcome as both front ends tell them: each message and each line that does
// not fit after its size's folder ("DIR5-150.00: A12: 56.58 cm too short"), size by size in the
// order of the sizes, then a summary that could not be written; the family's folder that could
// not be written in alone.
std::vector<std::string> family_report(const FamilyOutcome& outcome);

// What a family stopped by `signal` ("SIGTERM") says last, before the program ends: "the family
// was stopped by SIGTERM: 12 of 5000 sizes are complete, listed in summary.csv", or "…: none of
// its 5000 sizes is complete" (the summary then holds its header alone); without ", listed in
// summary.csv" when the summary could not be written.
std::string family_stop_message(const FamilyOutcome& outcome, const std::string& signal);

// The summary's header and one size's row: the size, the surface, the eighteen standard
// lengths, then the line to buy of each row and of both, as the cut list totals it. Numbers
// with two decimals and ".".
std::vector<std::string> family_summary_header();
std::vector<std::string> family_summary_row(const Decimal& size, const DesignState& state);

} // namespace dir5
