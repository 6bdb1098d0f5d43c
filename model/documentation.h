// Where the builders' documentation of the DIR5 lives; the dimension file and the About box
// both point to it.
#pragma once

namespace dir5 {

inline constexpr const char* documentation_address = "https://vaz-kites.example.org/dir5/";

} // namespace dir5
