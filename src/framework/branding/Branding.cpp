/*
 * Keeps one shared branding record, replaced as a whole, and hands a newly made one to the game
 * script.
 */
#include "framework/branding/Branding.h"

#include "framework/debug/Debug.h"
#include "framework/game/GameScript.h"

namespace palisk {

BrandingData Branding::currentBrandingData;

void Branding::Initialize(BrandingData& data) {
    // `data` is a reference, so the caller's record loses its adverts too.
    if (!Application::isEditor && !Game::platform.isMobile) data.advertisements = false;
    Store(data);
    Debug::Log("[Branding] Available...");
}

const BrandingData& Branding::New(std::string name) {
    Store({.name = std::move(name)});
    if (Game::script) Game::script->branding = Current();
    return Current();
}

}  // namespace palisk
