// A library of the program, checked before its code is called.
#include "app/library_check.h"

#include <dlfcn.h>
#include <elf.h>

#include <cstring>
#include <fstream>
#include <string_view>

#include "exporters/exporter_table.h"
#include "files/shown_text.h"
#include "model/design.h"
#include "model/design_state.h"
#include "scene/second_kite.h"

namespace dir5 {

const char* build_identity() {
    // Built on the first call and kept to the end of the process, so the pointer returned stays
    // valid for callers that hold it. Each sizeof is fixed when this copy is compiled: a member
    // added to DesignState in one build alone shows up as a different number.
    static const std::string identity =
        std::string(DIR5_VERSION) + " schema " + std::to_string(crossing_schema) + " layout " +
        std::to_string(sizeof(DesignState)) + "-" + std::to_string(sizeof(Design)) + "-" +
        std::to_string(sizeof(Planform)) + "-" + std::to_string(sizeof(BridleSet)) + "-" +
        std::to_string(sizeof(ProfileSolution)) + "-" + std::to_string(sizeof(CutAllowances)) +
        "-" + std::to_string(sizeof(TextField)) + "-" + std::to_string(sizeof(SecondKite)) + "-" +
        std::to_string(sizeof(WriteOptions));
    return identity.c_str();
}

std::optional<std::string> incomplete_library(const std::filesystem::path& path) {
    const std::string name = "the library " + shown_name(path);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return name + " cannot be read";
    }
    file.seekg(0, std::ios::end);
    const auto size = static_cast<std::uint64_t>(file.tellg());
    file.seekg(0);
    Elf64_Ehdr header{};
    // A file shorter than the header fails the read, and the tests after it are skipped. The entry
    // size must match because the loop below reads the program headers back to back as Elf64_Phdr.
    if (!file.read(reinterpret_cast<char*>(&header), sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(Elf64_Phdr)) {
        return name + " is no library of this machine (reinstall the program)";
    }
    // The file must hold its program headers, every segment the loader maps, and the section
    // headers, which the linker puts at the end.
    std::uint64_t needed = header.e_phoff + std::uint64_t{header.e_phnum} * header.e_phentsize;
    // The count is widened before multiplying, since two 16-bit fields would multiply as int and
    // could overflow. With e_shoff 10000 and 30 headers of 64 bytes, needed becomes at least
    // 11920.
    needed = std::max(needed, header.e_shoff + std::uint64_t{header.e_shnum} * header.e_shentsize);
    // When the tables already reach past the end, the segments are not read: needed exceeds size
    // and the last test refuses the file.
    if (needed <= size) {
        file.seekg(static_cast<std::streamoff>(header.e_phoff));
        for (int k = 0; k < header.e_phnum; ++k) {
            Elf64_Phdr segment{};
            if (!file.read(reinterpret_cast<char*>(&segment), sizeof segment)) {
                break;
            }
            if (segment.p_type == PT_LOAD) {
                // p_filesz, not p_memsz: the zero-filled rest of a segment takes no bytes in the
                // file.
                needed = std::max(needed, segment.p_offset + segment.p_filesz);
            }
        }
    }
    if (needed > size) {
        return name + " is cut short: " + std::to_string(size) + " bytes of the " +
               std::to_string(needed) + " its headers need (reinstall the program)";
    }
    return std::nullopt;
}

std::optional<std::string> foreign_library(void* handle, const std::filesystem::path& path) {
    auto entry = reinterpret_cast<BuildIdentityEntry>(dlsym(handle, "dir5_build_identity"));
    const std::string name = "the library " + shown_name(path);
    if (entry == nullptr) {
        return name + " is of another build: it gives no build identity (reinstall the program)";
    }
    // The entry takes no arguments, so no design type crosses before the identities are compared.
    const char* theirs = entry();
    // The text is compared, not the pointers, as each side holds its own string.
    if (theirs == nullptr || std::strcmp(theirs, build_identity()) != 0) {
        return name + " is of another build (" +
               shown_value(theirs == nullptr ? std::string_view() : std::string_view(theirs)) +
               "; this program is " + build_identity() + "): reinstall the program";
    }
    return std::nullopt;
}

} // namespace dir5
