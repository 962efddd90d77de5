#pragma once

#include <cstddef>

namespace zensomat {

// Prepares a large buffer before it is first written: its whole 2 MiB pages
// in huge pages, and all its pages mapped in one call instead of one page
// fault each. The overview writes around 150 MB once at a million rows, and
// on a virtual machine those faults took a fifth of the run. Where the system
// offers neither, this does nothing.
void speicher_vorbereiten(void *anfang, std::size_t laenge);

} // namespace zensomat
