// The way a new sniper player reaches the shop, shared by the cases that break or kill the game around a purchase.
#pragma once

#include <string_view>

#include "phones/ScriptedPhone.h"

namespace palisk::test {

/// For sale at 1000, all that a new player has.
constexpr std::string_view kWeapon = "VSSVintorez";

/// Whether the phone's latest list of weapons shows kWeapon bought.
bool ShowsOwned(const ScriptedPhone& phone);
/// From the main menu through the mission, the post and the operator to the first weapons, answering as the page
/// would; false when it never gets there. With `buy` it goes on to buy kWeapon, and is true once the phone shows it.
bool WalkToTheWeapons(ScriptedPhone& phone, bool buy = false);

}  // namespace palisk::test
