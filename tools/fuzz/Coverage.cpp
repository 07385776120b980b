// GCC reports each basic block by a call, where libFuzzer expects counters. This turns the one into the other.
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kCounters = 1 << 16;
[[gnu::section("__libfuzzer_extra_counters")]] std::uint8_t counters[kCounters];

}  // namespace

extern "C" [[gnu::no_sanitize("address", "undefined")]] void __wrap___sanitizer_cov_trace_pc() {
    // Relative to this program's own data, so that a block has the same counter in every run.
    const std::uintptr_t block = std::uintptr_t(__builtin_return_address(0)) - std::uintptr_t(counters);
    ++counters[(block ^ block >> 16) % kCounters];
}

// libFuzzer has no use for comparisons of floats.
extern "C" void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" void __sanitizer_cov_trace_cmpd(double, double) {}
