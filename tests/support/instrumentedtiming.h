#pragma once
// The time bounds of the tests are what a normal build takes on these machines, with room. The
// sanitizers' instrumented build (scripts/sanitize.sh) runs the same code several times slower and
// is there to check memory, not time: its bounds are widened by this factor.

namespace InstrumentedTiming {

#if defined(__SANITIZE_ADDRESS__)
constexpr int slowdown = 3;
// AddressSanitizer keeps freed memory in quarantine and a shadow of every byte: a peak of resident
// memory there is its own, not the program's.
constexpr bool measuresMemory = false;
#else
constexpr int slowdown = 1;
constexpr bool measuresMemory = true;
#endif

} // namespace InstrumentedTiming
