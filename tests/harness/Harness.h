// What every test has. Each case starts with a fresh data folder and the resources of "test" and "common" mounted,
// and fails if it causes an engine fault that it did not expect.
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

testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f);

}  // namespace palisk::test
