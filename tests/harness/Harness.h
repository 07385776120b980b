// What every test has. Each case starts with a fresh data folder and the resources of "test" and "common" mounted,
// and fails if it causes an engine fault that it did not expect.
//
// A test binary passes run whole, in order and shuffled (./test runs each so), as well as one case at a time: each
// case leaves the process as it found it. Every case starts with the random seed 1. When one ends, the harness destroys
// the scene, stops every routine, resets the clock, lets go of the keys, the stick and the pointer, and puts back the
// application's platform; in the binaries that boot the game, tests/support also puts back the game's platform record
// (the log's level among its fields) and reopens the phone service, with no phones and its default options. Whatever
// else a case changes in the process, a manager's record or a static of the test's own, it puts back itself.
//
// A case fails when it leaves a subscription with no owner on any event: such a listener outlives the case, and may
// capture its locals or fail the cases after it. A listener that a case needs has an owner that ends with it:
//
//     const Tracked listener;
//     Log::OnMissing.Add(&listener, [&](std::string_view, std::string_view name) { missing.emplace_back(name); });
//
// A fixture that derives from Tracked can own its listeners with `this`. Game code that subscribes once for the rest
// of the run, on first use, says so with an owner that lasts as long: a `static const Tracked`.
//
// A part of a case that must run in a process of its own, one that the case kills, is a ChildProcess
// (harness/ChildProcess.h), never a fork of the test process.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Frame.h"
#include "engine/core/Json.h"

namespace palisk::test {

void RunFrames(int count);
/// Real seconds.
void RunSeconds(float seconds);
/// Steps until the condition holds; false if it still does not after that many real seconds.
bool RunUntil(const std::function<bool()>& condition, float seconds = 30);

/// Throws on malformed text.
Json ParseJson(std::string_view text);

/// Removed when the test ends.
const std::filesystem::path& ScratchFolder();

/// The lines logged since the test began that contain this text.
int CountLogged(std::string_view piece);
/// The test passes only with exactly this many engine faults.
void ExpectFaults(int count);

/// Puts back a piece of process-wide state at the end of every case, after the scene is gone. For the libraries
/// above the engine, which the harness does not link; register from a static initialiser.
void AtEachTestEnd(void (*reset)());

testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f);

}  // namespace palisk::test
