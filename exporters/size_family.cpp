// A family of sizes, written on as many threads as the machine offers.
#include "exporters/size_family.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "files/atomic_save.h"
#include "files/cut_list_csv.h"
#include "files/save_target.h"
#include "files/shown_text.h"
#include "model/arithmetic_failure.h"
#include "model/cut_list.h"
#include "model/design.h"
#include "model/design_comparison.h"
#include "model/fit_report.h"

namespace dir5 {
namespace {

// The point is passed explicitly, so folder names and summary numbers do not change with the
// locale.
std::string two_decimals(const Decimal& value) {
    return value.format(DecimalFormat::two_decimals, '.');
}

// A size as the window keeps it, or why not.
std::optional<std::string> refused_size(const std::string& text, const Decimal& size) {
    // An empty result from unkept_size means the size can be kept, and so an empty result here
    // means there is no refusal.
    const std::optional<UnkeptSize> unkept = unkept_size(size);
    if (!unkept) {
        return std::nullopt;
    }
    return "the size " + text +
           (*unkept == UnkeptSize::longer_than_a_field
                ? " is longer than a field holds"
                : " is 0.00 with two decimals, which is no kite");
}

// Cuts the text at each separator and keeps empty parts: "150,,200" gives "150", "" and "200", and
// an empty text gives one empty part. The number check in parse_family_sizes thus gets to see a
// stray comma.
std::vector<std::string> split(std::string_view text, char at) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(at, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

} // namespace

std::variant<std::vector<Decimal>, std::string> parse_family_sizes(std::string_view text) {
    std::vector<Decimal> sizes;
    // One colon anywhere makes the whole text a range, and this choice also settles what a comma
    // means: "1,5" is the two sizes 1 and 5, while "1,5:3:0,5" runs from 1.5 to 3 by 0.5.
    const bool range = text.find(':') != std::string_view::npos;
    const std::vector<std::string> parts = split(text, range ? ':' : ',');
    if (range && parts.size() != 3) {
        return std::string("a range of sizes is FROM:TO:STEP, as in 100:300:25");
    }
    // In a list the comma parts the sizes; in a range either separator is the decimal one.
    const NumberGrammar grammar{.either_separator = range};
    std::vector<Decimal> numbers;
    for (const std::string& part : parts) {
        // The grammar is asked first, and parse runs only on text it accepts. Parse may still give
        // nothing, so the test below covers both refusals.
        std::optional<Decimal> number =
            grammar.accepts(part) ? Decimal::parse(part, grammar) : std::nullopt;
        if (!number) {
            return "\"" + part + "\" is no size: expected digits with at most one decimal point" +
                   (range ? "" : " (the sizes of a list are parted by commas)");
        }
        numbers.push_back(*number);
    }
    if (range) {
        const Decimal from = numbers[0];
        const Decimal to = numbers[1];
        const Decimal step = numbers[2];
        // A zero step would never move `size` past TO, and the loop below would end only at the
        // limit, with a message that misses the cause.
        if (step.hundredths().is_zero()) {
            return std::string("the step of a range must be at least 0.01");
        }
        // Equal ends are allowed: 100:100:25 is the single size 100.
        if (to < from) {
            return std::string("a range goes up: its FROM must not be above its TO");
        }
        // FROM, TO and STEP were copied out above, so the vector can now take the sizes
        // themselves.
        numbers.clear();
        // 100:300:25 gives 100, 125 and so on up to 300, nine sizes. TO is included only when a
        // step lands on it: 100:310:100 ends at 300.
        for (Decimal size = from; !(size > to); size = size + step) {
            // Tested before each size is added, so a huge range stops at the limit without first
            // being built in memory.
            if (numbers.size() == largest_family) {
                return "at most " + std::to_string(largest_family) + " sizes at once";
            }
            numbers.push_back(size);
        }
    } else if (numbers.size() > largest_family) {
        return "at most " + std::to_string(largest_family) + " sizes at once";
    }
    // Sizes are compared by their two-decimal text because that text names the folder. Two sizes
    // that differ only beyond it would write over each other's files.
    std::set<std::string> folders;
    for (const Decimal& size : numbers) {
        const std::string shown = two_decimals(size);
        if (std::optional<std::string> refusal = refused_size(size.plain('.'), size)) {
            return *refusal;
        }
        if (!folders.insert(shown).second) {
            return "the size " + shown + " is given twice (with two decimals)";
        }
        sizes.push_back(size);
    }
    return sizes;
}

std::string family_folder_name(const Decimal& size) {
    // Uses the same two_decimals as the duplicate check in parse_family_sizes; the two must stay
    // alike for each size to have its own folder.
    return "DIR5-" + two_decimals(size);
}

std::vector<std::string> family_summary_header() {
    // The columns are size, surface, A1 to A12, B1 to B6 and three totals, 23 in all.
    // family_summary_row fills them by position, so a change here needs the same change there.
    std::vector<std::string> header = {"size", "surface"};
    for (int k = 1; k <= 12; ++k) {
        header.push_back("A" + std::to_string(k));
    }
    for (int k = 1; k <= 6; ++k) {
        header.push_back("B" + std::to_string(k));
    }
    header.insert(header.end(), {"total_A", "total_B", "total"});
    return header;
}

std::vector<std::string> family_summary_row(const Decimal& size, const DesignState& state) {
    std::vector<std::string> row = {two_decimals(size)};
    for (const ComparedValue& value : compared_values(state)) {
        // A value that has a brake is one of the lines. Lines and surface are kept in the order
        // compared_values gives them, which has to agree with the header; other values are passed
        // over.
        const bool line = value.brake.has_value();
        if (value.name == "surface" || line) {
            row.push_back(two_decimals(value.value));
        }
    }
    for (const CutTotal& total : cut_list(state).totals) {
        row.push_back(two_decimals(total.length));
    }
    return row;
}

namespace {

// The files of one size's rows that a worker writes (every row but the printed pages), or the
// printed pages; whether every one of them was written.
bool write_files(const FamilyPlan& plan, const std::filesystem::path& folder,
                 const DesignState& state, bool pages, FamilyMember& member) {
    // A failed file clears this flag but does not end the loop, so the remaining files are still
    // tried and each failure gets its own message.
    bool written = true;
    for (const FamilyFile& file : plan.files) {
        // `pages` picks one half of the plan: false takes the rows a worker may write, true the
        // printed ones. Two calls, one with each value, cover each file exactly once.
        if (file.exporter->needs_window_library == pages) {
            if (std::optional<RowFailure> failure =
                    write_row(*file.exporter, state, plan.write, (folder / file.name).string())) {
                member.messages.push_back(failure->message);
                written = false;
            }
        }
    }
    return written;
}

// Makes a folder to write in, or says why not: the rule for another user's link in a shared
// folder first, so that nothing is made through one.
std::optional<std::string> made_folder(const std::filesystem::path& folder) {
    if (std::optional<std::string> refusal = folder_refusal(folder)) {
        return refusal;
    }
    // With an error code the call reports failure without throwing. It returns false for a folder
    // that already exists, so the code is tested below and not the result.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return "the folder " + shown_name(folder) + " could not be made: " + error.message();
    }
    return std::nullopt;
}

} // namespace

FamilyOutcome write_family(const FamilyPlan& plan, const DesignAtSize& design_at,
                           const FamilyOptions& options) {
    FamilyOutcome outcome;
    // All members exist before a thread starts. Each worker then writes only to its own element,
    // and the vector never moves while others use it.
    outcome.members.resize(plan.sizes.size());
    for (std::size_t k = 0; k < plan.sizes.size(); ++k) {
        outcome.members[k].size = plan.sizes[k];
    }
    // The assignment is meant: the failure is stored in the outcome and tested at once. On this
    // path the members hold their sizes but none is done.
    if ((outcome.folder_failure = made_folder(plan.folder))) {
        return outcome;
    }
    // `next` hands out sizes without a lock; `done` is a plain number, changed only under
    // progress_lock while workers run.
    std::atomic<std::size_t> next{0};
    std::size_t done = 0;
    std::mutex progress_lock;
    const bool pages = std::any_of(plan.files.begin(), plan.files.end(), [](const FamilyFile& f) {
        return f.exporter->needs_window_library;
    });
    // The designs whose printed pages are still to be painted, by the place of their size.
    std::vector<std::optional<DesignState>> to_paint(pages ? plan.sizes.size() : 0);
    // Whether the workers wrote every other file of a size that waits for its pages.
    std::vector<char> files_written(to_paint.size(), 0);

    // One size from start to end on one thread: nothing it writes is shared but its own
    // member of the outcome.
    auto make = [&](std::size_t k) {
        FamilyMember& member = outcome.members[k];
        // Several workers may be in design_at at the same moment, so the caller's function must
        // not change anything they share.
        SizedDesign sized = design_at(member.size);
        member.messages = std::move(sized.messages);
        // Without a design the messages are kept, the summary row stays empty and `done` stays
        // false. The worker still counts the size as dealt with.
        if (!sized.state) {
            return;
        }
        const DesignState& state = *sized.state;
        member.notes = fit_report(state, solver_input(state)).problems;
        const std::filesystem::path folder = plan.folder / family_folder_name(member.size);
        if (std::optional<std::string> failure = made_folder(folder)) {
            member.messages.push_back(*failure);
            return;
        }
        // A failed summary row does not keep the files from being written. Such a size can end up
        // done with an empty row, which is why the summary below tests both.
        try {
            member.summary = family_summary_row(member.size, state);
        } catch (const ArithmeticFailure& failure) {
            member.messages.push_back(std::string("the summary cannot be made: ") + failure.what());
        }
        // A size one of whose files failed is not done, whatever its pages: it is neither
        // counted nor summed up as written.
        const bool written = write_files(plan, folder, state, false, member);
        if (pages) {
            // The design is moved out only after the last use of `state`, which refers to it. The
            // printed pages need it later, on another thread perhaps, so `done` has to wait as
            // well.
            to_paint[k] = std::move(sized.state);
            // The flags are chars because each then has its own memory; the packed bits of a
            // vector<bool> could not be set from several threads at once.
            files_written[k] = written;
        } else {
            member.done = written;
        }
    };
    auto work = [&] {
        // Cancel is read before a size is claimed, so a size once begun is finished.
        while (!(options.cancel != nullptr && options.cancel->load())) {
            // fetch_add returns the value before the addition, so no two workers get the same
            // size.
            const std::size_t k = next.fetch_add(1);
            if (k >= plan.sizes.size()) {
                return;
            }
            make(k);
            // The lock covers the count and the callback together, so progress calls never overlap
            // and the number told rises by one each time.
            std::lock_guard<std::mutex> hold(progress_lock);
            ++done;
            if (options.progress) {
                options.progress(done, plan.sizes.size());
            }
        }
    };
    // Eight workers for three sizes become three, and zero becomes one. The inner max keeps the
    // upper bound at 1 for an empty plan, since clamp requires that it not lie below the lower
    // one.
    const unsigned workers = static_cast<unsigned>(
        std::clamp<std::size_t>(options.workers, 1, std::max<std::size_t>(plan.sizes.size(), 1)));
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread is a worker too, in the work() call below.
    for (unsigned k = 1; k < workers; ++k) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        // After the joins no worker is left, so `done`, the members and the waiting designs can be
        // read without a lock.
        thread.join();
    }
    // A cancel that arrives after the last size was made leaves nothing undone and does not count
    // as one here.
    outcome.cancelled = done < plan.sizes.size();

    // The printed pages, size after size, on the thread that may paint them; a size is done
    // once they are written too.
    for (std::size_t k = 0; k < to_paint.size(); ++k) {
        // Empty for a size that had no design or no folder, or that was never begun.
        if (!to_paint[k]) {
            continue;
        }
        FamilyMember& member = outcome.members[k];
        bool painted = false;
        // The job refers to local variables, so page_thread must have finished it before returning
        // true.
        const auto paint = [&] {
            painted = write_files(plan, plan.folder / family_folder_name(member.size), *to_paint[k],
                                  true, member);
        };
        const bool cancelled = options.cancel != nullptr && options.cancel->load();
        // With a page_thread, false from it means the job did not run. Without one, the comma runs
        // paint right here and yields false, so the loop goes on. Sizes still waiting after the
        // break stay not done.
        if (cancelled || (options.page_thread ? !options.page_thread(paint) : (paint(), false))) {
            outcome.cancelled = true;
            break;
        }
        member.done = painted && files_written[k] != 0;
        // Frees each design once its pages are written, so that memory shrinks as the painting
        // goes on.
        to_paint[k].reset();
    }

    std::vector<std::vector<std::string>> summary = {family_summary_header()};
    for (const FamilyMember& member : outcome.members) {
        // Members stand in the order of the plan, so the rows do too, whichever worker finished
        // first.
        if (member.done && !member.summary.empty()) {
            summary.push_back(member.summary);
        }
    }
    outcome.summary_failure =
        save_atomically((plan.folder / family_summary_name).string(), csv_text(summary));
    return outcome;
}

unsigned family_workers() {
    // hardware_concurrency may return 0 when the number is not known; one worker is used then.
    return std::max(1u, std::thread::hardware_concurrency());
}

std::string family_stop_message(const FamilyOutcome& outcome, const std::string& signal) {
    const std::size_t total = outcome.members.size();
    const std::size_t complete =
        static_cast<std::size_t>(std::count_if(outcome.members.begin(), outcome.members.end(),
                                               [](const FamilyMember& m) { return m.done; }));
    const std::string said = "the family was stopped by " + signal + ": ";
    // No file name is given here, since the summary lists no finished size. A family of one gets
    // its own wording.
    if (complete == 0) {
        return said + (total == 1 ? std::string("its one size is not complete")
                                  : "none of its " + std::to_string(total) + " sizes is complete");
    }
    return said + std::to_string(complete) + " of " + std::to_string(total) +
           (complete == 1 ? " sizes is complete" : " sizes are complete") +
           (outcome.summary_failure || outcome.folder_failure
                ? ""
                : std::string(", listed in ") + family_summary_name);
}

std::vector<std::string> family_report(const FamilyOutcome& outcome) {
    std::vector<std::string> lines;
    // When the family's folder failed, no size was begun, so this one line is the whole report.
    if (outcome.folder_failure) {
        return {*outcome.folder_failure};
    }
    for (const FamilyMember& member : outcome.members) {
        const std::string folder = family_folder_name(member.size);
        for (const std::string& message : member.messages) {
            lines.push_back(folder + ": " + message);
        }
        for (const std::string& note : member.notes) {
            lines.push_back(folder + ": " + note);
        }
    }
    if (outcome.summary_failure) {
        lines.push_back(*outcome.summary_failure);
    }
    return lines;
}

} // namespace dir5
