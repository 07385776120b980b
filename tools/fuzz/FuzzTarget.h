#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace palisk {

class Playtest;

/// One reader of bytes that come from outside. It runs inside the started game, which goes on from input to input.
/// A crash, a sanitizer's report, an engine fault and an exception that `feed` lets through are all findings.
struct FuzzTarget {
    std::string title;
    /// Called once. Gives the sound inputs that the fuzzer starts from.
    std::vector<std::string> (*prepare)(Playtest&);
    void (*feed)(Playtest&, std::string_view input);

    static std::map<std::string, FuzzTarget>& All() {
        static std::map<std::string, FuzzTarget> all;
        return all;
    }
};

#define REGISTER_FUZZ_TARGET(name, title, prepare, feed) \
    PALISK_AT_START = FuzzTarget::All().emplace(name, FuzzTarget{title, prepare, feed}).second

}  // namespace palisk
