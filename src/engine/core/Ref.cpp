/*
 * Lends every Tracked object a counter and notes its value at that moment; handles copy both.
 * Expiry bumps the counter, which kills those handles, and then frees it for reuse by a later
 * object.
 */
#include "engine/core/Ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/core/Text.h"
#include "engine/core/TypeName.h"

namespace palisk {
namespace {

struct Counters {
    std::mutex lock;  // tools make assets on several threads
    std::deque<std::uint32_t> all;
    std::vector<std::uint32_t*> free;
};

Counters& TheCounters() {
    static Counters& counters = *new Counters;  // outlives every static that holds a handle
    return counters;
}

}  // namespace

Tracked::Tracked() {
    Counters& counters = TheCounters();
    const std::lock_guard guard(counters.lock);
    if (counters.free.empty()) {
        // A deque does not move its elements when it grows at the end, so counter pointers held by
        // handles stay valid.
        life.counter = &counters.all.emplace_back();
    } else {
        life.counter = counters.free.back();
        counters.free.pop_back();
    }
    life.generation = *life.counter;
}

void Tracked::Expire() {
    Counters& counters = TheCounters();
    const std::lock_guard guard(counters.lock);
    // The destructor expires again after an early call; without this check the counter would be
    // listed twice and shared by two objects.
    if (!life) return;
    ++*life.counter;
    counters.free.push_back(life.counter);
}

std::string TypeName(const std::type_info& id) {
    char* demangled = abi::__cxa_demangle(id.name(), nullptr, nullptr, nullptr);
    const std::string name = demangled ? demangled : id.name();
    std::free(demangled);
    return ReplaceAll(ReplaceAll(name, "palisk::", ""), "(anonymous namespace)::", "");
}

void ThrowDeadRef(const std::type_info& refType, bool wasSet) {
    throw std::logic_error((wasSet ? "use of a destroyed " : "use of an empty ") + TypeName(refType));
}

}  // namespace palisk
