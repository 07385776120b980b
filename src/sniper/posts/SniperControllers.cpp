/*
 * Turns touches, or mouse and keys, into an aim point on the view and the scope, fire and use
 * flags. A post creates its controller and binds it through Initialize, which has to come before
 * the first frame because the frame code uses the user or camera taken from the post there. Aim
 * and flags wait to be read by the post, while changes of weapon or post are called at once.
 */
#include "sniper/posts/SniperControllers.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "framework/game/Game.h"
#include "sniper/posts/SniperScript.h"

namespace palisk {

REGISTER_CLASS(SniperControllerScript, Component);
REGISTER_CLASS(EmptySniperControllerScript, SniperControllerScript);
REGISTER_CLASS(SniperUserAirConsoleControllerScript, SniperControllerScript);
REGISTER_CLASS(SniperUserControllerScript, SniperControllerScript);

void SniperControllerScript::Initialize(Ref<SniperScript> aSniperScript) {
    sniperScript = aSniperScript;
    Reset();
}

void SniperControllerScript::Reset() {
    use = scope = fire = false;
    viewportPosition = sourceViewportStartPosition = kCentre;
}

void SniperControllerScript::Destroy() {
    Reset();
    SetEnabled(false);
    DestroyComponent();
}

void SniperUserAirConsoleControllerScript::Initialize(Ref<SniperScript> aSniperScript) {
    SniperControllerScript::Initialize(aSniperScript);
    // Taken once, so the post must have its user before it adds this controller.
    airConsoleUser = sniperScript->airConsoleUser;
}

void SniperUserAirConsoleControllerScript::ResetInputPositions() {
    zAirConsoleInput::TouchData& touch = airConsoleUser->Input.touchData;
    touch.ResetStartPositionToCurrentPosition();
    touch.smoothLength = touch.lastSmoothLength = touch.targetSmoothLength = 0;  // or the old drag would linger
}

void SniperUserAirConsoleControllerScript::OnFrame() {
    const zAirConsoleInput& phone = airConsoleUser->Input;
    const zAirConsoleInput::TouchData& touch = phone.touchData;
    if (touch.state == "move") {
        const Vec3 direction = smoothing ? touch.smoothDirection : touch.direction;
        // A drag of 0.225 counts as 0.2 beyond the dead zone, which moves the aim by about 0.27 of
        // the view, or by 0.06 when scoped.
        const float length = std::max(0.0f, (smoothing ? touch.smoothLength : touch.length) - kDeadZone);
        // Worked out from the start of the drag each frame, not added up. A drag that overshoots
        // the edge must come back by the excess before the aim leaves it.
        AimAt(sourceViewportStartPosition +
              direction * length * (sniperScript->isInSnipeMode ? kScopeGain : kWideGain));
    } else {
        AimAt(viewportPosition);
        // The start follows the aim between drags, so the next drag continues from here without a
        // jump.
        sourceViewportStartPosition = viewportPosition;
    }

    scope = phone.GetButtonDown("scope") || Input::GetKeyDown(Key::Space);
    fire = phone.GetButton("fire") || Input::GetKey(Key::MouseLeft);
    use = phone.GetButtonUp("use");
    if (use) sniperScript->NextWeapon();
}

void SniperUserControllerScript::Initialize(Ref<SniperScript> aSniperScript) {
    SniperControllerScript::Initialize(aSniperScript);
    camera = sniperScript->camera;
}

void SniperUserControllerScript::OnFrame() {
    // A pointer outside the view leaves the aim on the nearest edge.
    AimAt(camera->ScreenToViewportPoint(Input::MousePosition()));
    scope = Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::MouseRight);
    fire = Input::GetKey(Key::MouseLeft);
    // Several posts on one keyboard are told apart by holding their number on the keypad.
    if (!Game::helpers.overrideAmountOfUsers || Input::GetKey(Key::Keypad0 + sniperScript->location)) ReadCommandKeys();
}

void SniperUserControllerScript::ReadCommandKeys() {
    for (int post = 1; post <= PaliskData::kLocationCount; ++post) {
        if (Input::GetKeyUp(Key::Digit0 + post)) {
            Snipers::SwitchMember(sniperScript, post);
            // One change of post per frame at most; the keys below are not read in that frame.
            return;
        }
    }
    if (Input::GetKeyUp(Key::U)) {
        DamageData scratch{.damage = 3};
        sniperScript->Damage(scratch);
    }
    if (Input::GetKeyUp(Key::Minus)) sniperScript->PreviousWeapon();
    if (Input::GetKeyUp(Key::Equals) || Input::GetKeyUp(Key::Q)) sniperScript->NextWeapon();
}

}  // namespace palisk
