/*
 * Plays a track's camera shots before a race. The shots are found by name and queued by number,
 * and the camera follows the object at the front of the queue. When its seconds run out it is
 * dropped and the clip player starts again for the next. An empty queue or a skip leads to
 * DestroyTrackIntro, which takes back the camera and interface changes.
 */
#include "vehicles/track/TrackIntro.h"

#include "camera_audio/cameras/Cameras.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/input/Input.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "vehicles/track/TrackData.h"

namespace palisk {

REGISTER_CLASS(TrackIntro, Component);

namespace {

constexpr int kShotNumbers = 4;
constexpr float kShotFrameRate = 30;
constexpr float kCutEarly = 0.0333f;  // seconds, so that the clip's end is never seen

}  // namespace

void TrackIntro::Initialize(const TrackData& track) {
    Debug::Log("[TrackIntro] Initialize()");
    Cameras::DisableAll();
    cameraScript = Cameras::Create("TrackIntroCamera");
    const Ref<SceneObject> animationHolder = track.animations ? track.animations : track.dummies;
    if (animationHolder) animation = animationHolder->GetComponent<ClipPlayer>();
    if (animation) FindShots(*animationHolder);
    // Without a clip player the queue is empty too, so past this line there is both a player and a
    // first shot. The camera must be made earlier, as DestroyTrackIntro uses it without a check.
    if (animationDetails.empty()) return DestroyTrackIntro();

    Cameras::UpdateSettings(cameraScript, "TrackIntro", animationDetails.front().animationObject);
    Interface::Cinematic(true);
    animation->Rewind();
    animation->Play();
}

void TrackIntro::FindShots(const SceneObject& holder) {
    // Going by number first puts the shots in order, however the children are arranged.
    for (int number = 0; number < kShotNumbers; ++number) {
        for (const Ref<SceneObject>& child : holder.Children()) {
            if (!Contains(child->name, fmt::format("CameraAnimation0{}", number))) continue;
            const std::vector<std::string> words = Split(child->name, '_');
            const std::optional<float> frames = words.size() > 1 ? ParseFloat(words[1]) : std::nullopt;
            // A child called CameraAnimation01_120 lasts 120 / 30 - 0.0333, or about 3.97 seconds.
            if (frames) animationDetails.push_back({child, *frames / kShotFrameRate - kCutEarly});
        }
    }
}

void TrackIntro::OnFrame() {
    const bool skipped = Input::GetButtonUp("Skip") || (Game::platform.isMobile && Input::GetButton("Fire1"));
    if (skipped) return DestroyTrackIntro();
    if (!Time::CountDown(animationDetails.front().duration)) return;

    animationDetails.erase(animationDetails.begin());
    if (animationDetails.empty()) return DestroyTrackIntro();
    turnedRotation.reset();
    animation->Rewind();
    animation->Play();
    Cameras::UpdateSetting("target", animationDetails.front().animationObject, cameraScript);
}

void TrackIntro::OnLateFrame() {
    // Shots are animated looking along their -x axis. One that the clip has not posed anew is turned already.
    SceneObject& shot = *animationDetails.front().animationObject;
    // Turning an unposed shot again would add up, to -180 degrees on the second frame. An empty
    // turnedRotation differs from any rotation, so a new shot is turned on its first frame.
    if (shot.LocalRotation() != turnedRotation) shot.SetLocalRotation(shot.LocalRotation() * Euler(0, -90, 0));
    turnedRotation = shot.LocalRotation();
    // The camera follows in physics steps, and so would show the first frame of a shot from the last one's place.
    cameraScript->InstaSet();
}

void TrackIntro::DestroyTrackIntro() {
    if (IsPendingDestruction()) return;
    // OnLateFrame reads the front of the queue, which may be empty by now, so it must not run
    // again before the component is gone.
    SetEnabled(false);
    DestroyComponent();
    Interface::Cinematic(false);
    cameraScript->Destroy();
    Cameras::EnableAll();
    instance = nullptr;
    Interface::Game();
}

}  // namespace palisk
