// Counts heap allocations by replacing the global operator new. Include it in exactly one
// source file of a benchmark program (each bench program is one file).
#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace jr::bench {

inline std::atomic<long> allocations{0};

/// Out of line, so that the compiler does not pair this free with the new-expressions it sees.
[[gnu::noinline]] inline void release(void* p) noexcept { std::free(p); }

/// Sets a counter of allocations per benchmark iteration since `before` was read.
inline void reportAllocations(benchmark::State& state, long before, const char* name) {
  state.counters[name] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}

}  // namespace jr::bench

void* operator new(std::size_t size) {
  jr::bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { jr::bench::release(p); }
void operator delete(void* p, std::size_t) noexcept { jr::bench::release(p); }
