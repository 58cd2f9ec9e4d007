#pragma once
// How a process that answers commands uses the C library's heap.

namespace orvanta {

/// Blocks of 128 KiB and more are mapped apart and given back to the system
/// as soon as they are freed. By default glibc raises that size each time
/// such a block is freed, so the lists a big read builds and lets go before
/// it writes its answer (an index growing, a sort's buffer) would stay in
/// the heap, resident beside the answer. Called once, at the start of main.
void restituisci_blocchi_grandi();

}  // namespace orvanta
