#pragma once

#include "engine/assets/Files.h"
#include "engine/assets/Resources.h"
#include "harness/Harness.h"

namespace palisk::test {

/// Puts a folder of the test's own in front of the cooked resources.
inline void MountScratchResources() {
    const Files::Path cooked = Resources::CookedFolder();
    Resources::Mount({ScratchFolder() / "resources", cooked / "test", cooked / "sniper", cooked / "common"});
}

/// `file` has its ending.
inline void WriteResource(const std::string& file, std::string_view content) {
    Files::WriteSafely(ScratchFolder() / "resources" / file, content);
}

}  // namespace palisk::test
