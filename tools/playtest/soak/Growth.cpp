/*
 * Collects readings at moments the caller picks and splits them, in order, into thirds. A measure
 * counts as leaking when the least reading of the last third exceeds that of the middle third by
 * more than its slack.
 */
#include "playtest/soak/Growth.h"

#include <malloc.h>

#include "engine/core/SceneObject.h"

namespace palisk {
namespace {

constexpr std::size_t kLeastSamples = 12;

double Objects() { return SceneObject::Count(); }

double HeapMegabytes() {
    // Adds the blocks that malloc mapped directly to those in its arenas, so that large
    // allocations count too.
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / (1 << 20);
}

}  // namespace

std::vector<Growth::Measure> Growth::Measures() { return {{"objects", 50, Objects}, {"heap MB", 10, HeapMegabytes}}; }

/// The least, because what the players have chosen adds to a sample, while a leak lifts them all.
double Growth::Measure::LeastOfThird(int third) const {
    // 13 samples split at 4 and 8, into 4, 4 and 5. An empty third would have no least element to
    // read, so callers check kLeastSamples first.
    return *std::min_element(samples.begin() + std::ssize(samples) * third / 3,
                             samples.begin() + std::ssize(samples) * (third + 1) / 3);
}

void Growth::Sample() {
    for (Measure& measure : measures) measure.samples.push_back(measure.read());
}

std::string Growth::Summary() const {
    std::string lines;
    for (const Measure& measure : measures) {
        if (measure.samples.size() < kLeastSamples) return "too short a run to judge growth\n";
        lines += fmt::format("{} by thirds: {:.0f}, {:.0f}, {:.0f}\n", measure.name, measure.LeastOfThird(0),
                             measure.LeastOfThird(1), measure.LeastOfThird(2));
    }
    return lines;
}

std::vector<std::string> Growth::Leaks() const {
    std::vector<std::string> leaks;
    for (const Measure& measure : measures) {
        if (measure.samples.size() < kLeastSamples) break;
        if (measure.LeastOfThird(2) > measure.LeastOfThird(1) + measure.slack) leaks.push_back(measure.name);
    }
    return leaks;
}

}  // namespace palisk
