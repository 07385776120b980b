/*
 * Copies the target's position and rotation in each late frame; without a target the object keeps
 * its pose.
 */
#include "camera_audio/audio/AudioPositionScript.h"

namespace palisk {

REGISTER_CLASS(AudioPositionScript, Component, target);

void AudioPositionScript::OnLateFrame() {
    if (target) Object()->SetPose(target->Position(), target->Rotation());
}

}  // namespace palisk
