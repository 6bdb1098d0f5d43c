// The checks of the program's own libraries (the window's, the 3-D view's) before they are
// used: whole on disk, and of this very build.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace dir5 {

// Raised whenever a type that crosses between the program and its libraries (the design's
// state, the design, the 3-D view's calls and its second kite) changes its meaning without
// changing its size. 2: the 3-D view takes a second kite. 3: the window library paints every
// printed page through one entry, given the write options.
inline constexpr int crossing_schema = 3;

// This build's identity: the version, the schema and the sizes of the types that cross, as
// "VERSION schema N layout A-B-C-...". A library answers it from its entry
// "dir5_build_identity"; a library of another build is refused before it is called.
const char* build_identity();

// Why the library at `path` cannot be mapped whole, or nothing: a file shorter than its ELF
// headers say it is would end in a bus error when the loader touched its missing pages.
std::optional<std::string> incomplete_library(const std::filesystem::path& path);

// Why the library loaded as `handle` from `path` may not be used, or nothing: it answers no
// build identity, or another one.
std::optional<std::string> foreign_library(void* handle, const std::filesystem::path& path);

// The one entry every library of the program has, which `foreign_library` reads.
using BuildIdentityEntry = const char* (*)();

} // namespace dir5
