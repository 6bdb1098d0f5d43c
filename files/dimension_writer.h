// The ".DIR5.txt" dimension file: a design written as 75 labelled, TAB-separated lines.
#pragma once

#include <ostream>
#include <string>

#include "model/design_state.h"

namespace dir5 {

// The header line that opens every dimension file; the reader refuses a file without it.
inline constexpr const char* dimension_file_header = "Reda ZevoVove DIR5 dimension file";

// Writes the whole file: every line ends with CR LF, numbers carry two decimals and the
// design's decimal separator. The planform, spacings, surface and primaries come from their
// field texts (a text that is not a number is written as it stands), the standard section
// from the stored standard lengths, the cascade section from the secondaries of the last
// recompute. Writes nothing when a value cannot be computed: the lines are assembled first
// and the ArithmeticFailure propagates before the stream sees any of them.
void write_dimension_file(const DesignState& state, std::ostream& out);

// The same file as one string of bytes, for a caller that makes it whole before it saves it
// (through save_atomically, in the window and on the command line alike).
std::string dimension_file_text(const DesignState& state);

} // namespace dir5
