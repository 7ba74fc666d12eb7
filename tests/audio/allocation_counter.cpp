// Replaces the global operator new to count allocations of a thread that asks for it.
#include "tests/audio/allocation_counter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

thread_local bool counting = false;
std::atomic<long> counted{0};

}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++counted;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace pelvanis::audio::fixtures {

void countAllocations(bool on) {
  if (on) counted = 0;
  counting = on;
}

long allocationsCounted() { return counted; }

}  // namespace pelvanis::audio::fixtures
