// The solver kernel: one run of the profile solver and the cascade pass, from numbers to a result.
#pragma once

#include <array>
#include <optional>

#include "model/profile_solution.h"

namespace dir5 {

// The centre point lies on the ray at 75 degrees from the x axis (pi taken as 3.1415926).
inline constexpr double centre_angle = 235.619445 / 180;

// One typed reading of a design: every number a run of the solver uses. A planform value, the
// handle or a primary whose field holds a text that is no number is missing; the run then ends
// at the first step that needs it, as a failed conversion of that text would end it.
struct SolverInput {
    std::array<double, 12> A_std{}; // the full lengths of A1..A12 (the radii come from them)
    std::array<double, 6> B_std{};
    std::array<bool, 12> brake_A{};
    std::array<bool, 6> brake_B{};
    std::optional<double> T;
    std::optional<double> H;
    std::optional<double> A_A;
    std::optional<double> N;
    std::optional<double> B_B;
    std::optional<double> handle;
    std::optional<double> A_pri;
    std::optional<double> B_pri;

    bool operator==(const SolverInput&) const = default;
};

// The steps of a run, in the order they are taken; a failure names the step it ended.
enum class SolverStep : uint8_t {
    radii,            // T read, radii formed
    canopy_distances, // H, A-A, N, B-B read, the distances between neighbouring points
    spread,           // brake flags, the spread angle and the brake chord
    handle,           // the handle length read, the handle point placed
    centre,           // A points 0 and 1
    A_points,         // A points 2..13, one line each
    B_points,         // B points 0..6
    B_cascade,        // the B angles, junctions and secondaries
    A_cascade,        // the same for the A row
    done,
};

struct SolverResult {
    // Starts as the previous run's solution: every value the run reached is new, every later
    // one keeps its previous value.
    ProfileSolution solution;
    // The polar angle of each line seen from its anchor, as the cascade takes it: A_angle[k]
    // for line A(k+1), B_angle[k] for line B(k+1).
    std::array<double, 12> A_angle{};
    std::array<double, 6> B_angle{};
    // Whether each line's circle meets its neighbour's: fits[k] for line k+1, valid for the
    // first `placed` lines of the row.
    std::array<bool, 12> A_fits{};
    std::array<bool, 6> B_fits{};
    int A_placed = 0;
    int B_placed = 0;
    // Set once the handle step is reached: whether the handle is shown (some A line brakes).
    std::optional<bool> handle_shown;
    // No A line brakes, so no B line may: the B brake flags read as cleared.
    bool B_brakes_cleared = false;
    // The step at which an arithmetic failure ended the run; `done` when it completed.
    SolverStep reached = SolverStep::done;

    bool completed() const { return reached == SolverStep::done; }
    // The profiles (and the handle point) were solved to the end; the cascade may still fail.
    bool profiles_solved() const { return reached > SolverStep::B_points; }

    bool operator==(const SolverResult&) const = default;
};

// One run: the profile solver, then the cascade pass. An arithmetic failure ends it where it
// occurs and is told in `reached`, with what was computed before it.
SolverResult solve_design(const SolverInput& input, const ProfileSolution& previous);

// The two stages on their own; each raises ArithmeticFailure and records its progress in
// `result` as it goes.
void solve_profiles(const SolverInput& input, SolverResult& result);
void solve_cascade(const SolverInput& input, SolverResult& result);

} // namespace dir5
