// The heap's free pages handed back to the system.
#pragma once

namespace dir5 {

// What a closed window's tables, previews and pages took lies free inside the C library's
// allocator, which keeps it for later use: over a long session the resident size would follow
// its largest moments. Called when a workshop window closes; it frees nothing in use. Nothing
// where the allocator has no such call.
void give_back_free_memory();

} // namespace dir5
