#pragma once

#include "framework/managers/Manager.h"

namespace palisk {

/// Developers' keys, which act on release:
///
///     K, L            win, or lose, the challenge        B, N, M   sound effects (and the cursor), music, mute
///     keypad - +      slower, faster                     V         the interface
///     keypad enter    normal time                        G         god mode
class Cheats : public Manager<Cheats, Lifetime::Run> {
public:
    /// Raised every frame while cheats are on, for a title to read keys of its own.
    static inline Event<> OnKeys;

    static void ToTracks();
    static void ToCars();

private:
    void OnFrame() override;
};

/// Runs while the settings' debug mode is on: the place for debug tools to hang their objects.
class Debugs : public Manager<Debugs, Lifetime::Run> {};

}  // namespace palisk
