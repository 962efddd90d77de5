#pragma once

#include <cstddef>

namespace zensomat {

// Asks the system to back the whole 2 MiB pages inside a large buffer with
// huge pages, before the buffer is first written. The overview touches
// around 150 MB once at a million rows; in 4 KiB pages each first touch is a
// page fault, and on a virtual machine those took a fifth of the run. Where
// the system has no such pages this does nothing.
void grosse_seiten(void *anfang, std::size_t laenge);

} // namespace zensomat
