// Counts the allocations a thread makes while it has counting switched on.
#pragma once

namespace pelvanis::audio::fixtures {

void countAllocations(bool on);
long allocationsCounted();

}  // namespace pelvanis::audio::fixtures
