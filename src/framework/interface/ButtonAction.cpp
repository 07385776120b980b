/*
 * Carries out a press in a fixed order: sound, hide, show, then the named operation; empty fields
 * are skipped.
 */
#include "framework/interface/ButtonAction.h"

#include "camera_audio/audio/Audio.h"
#include "engine/core/Log.h"
#include "framework/interface/Interface.h"

namespace palisk {

REGISTER_CLASS(ButtonAction, Component, hide, show, call, sound);

void ButtonAction::OnPointerDown(const PointerData&) {
    if (!sound.empty()) Audio::PlaySFX(sound);
    if (!hide.empty()) Interface::SetPanelActive(hide, false);
    if (!show.empty()) Interface::SetPanelActive(show, true);
    if (call.empty()) return;
    // "Interface.Menu" gives class "Interface" and operation "Menu". A name that isn't registered
    // is logged and nothing is called.
    const std::vector<std::string> names = Split(call, '.');
    if (const StaticOperation operation = FindStaticOperation(names.front(), names.back())) {
        operation();
    } else {
        Log::Missing("operation", call);
    }
}

}  // namespace palisk
