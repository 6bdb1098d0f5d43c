// One run of the solver kernel: the profiles, then the cascade, under the one failure rule.
#include "model/solver.h"

#include "model/arithmetic_failure.h"

namespace dir5 {

SolverResult solve_design(const SolverInput& input, const ProfileSolution& previous) {
    SolverResult result;
    result.solution = previous;
    try {
        solve_profiles(input, result);
        solve_cascade(input, result);
        result.reached = SolverStep::done;
    } catch (const ArithmeticFailure&) {
    }
    return result;
}

} // namespace dir5
