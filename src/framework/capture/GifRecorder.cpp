/*
 * Drives a `GifCapture` added to the same object and draws its state on screen. `Initialize` must
 * come first, as it supplies the preset and the capture; until then `OnFrame` does nothing. Saving
 * runs through callbacks: processing done sets `isSaving`, progress updates the percentage, and
 * the saved file clears the flag and sets `done`, on which a manual recorder removes itself in a
 * later frame.
 */
#include "framework/capture/GifRecorder.h"

#include "camera_audio/cameras/CameraData.h"
#include "engine/input/Input.h"
#include "engine/render/GifCapture.h"
#include "engine/ui/DevGui.h"
#include "framework/debug/Debug.h"

namespace palisk {
namespace {

using State = GifCapture::State;

constexpr Rect kStatusBox{10, 10, 256, 20};
constexpr Rect kStatusLabel{15, 10, 256, 20};

}  // namespace

REGISTER_CLASS(GifRecorder, Component);

void GifRecorder::Initialize(std::shared_ptr<CameraData> preset) {
    cameraData = std::move(preset);
    duration = float(cameraData->gifDuration);
    recorder = Object()->AddComponent<GifCapture>();
    // The capture's quality runs opposite to the preset's: 80 becomes 20, and 100 is held at 1.
    recorder->Setup({.keepAspect = true,
                     .width = cameraData->gifWidth,
                     .framesPerSecond = cameraData->gifFPS,
                     .bufferSeconds = duration,
                     .repeat = -1,
                     .quality = std::max(1, 100 - cameraData->gifQuality),
                     .framesPerColorSample = 6});
    recorder->OnPreProcessingDone.Add(this, &GifRecorder::OnProcessingDone);
    recorder->OnFileSaveProgress.Add(this, &GifRecorder::OnFileSaveProgress);
    recorder->OnFileSaved.Add(this, &GifRecorder::OnFileSaved);
    recorder->Record();
}

bool GifRecorder::IsManual() const { return cameraData->gifRecorderMode == CameraData::GifRecorderModes::Manual; }

void GifRecorder::OnFrame() {
    if (!recorder) return;
    if (!IsManual()) {
        if (Input::GetKeyUp(Key::BackQuote)) Save();
    } else if (done) {
        Destroy();
    } else if (recorder->GetState() == State::Recording && duration >= 0) {
        // Time counts only while recording, so a pause stops the clock. Falling below zero also
        // closes this branch, so a manual recorder saves once.
        duration -= Time::RealDelta();
        if (duration < 0) Save();
    }
    DevGui::Box(kStatusBox);
    DevGui::Label(kStatusLabel, Status());
}

void GifRecorder::Save() {
    progress = 0;
    recorder->Save();
}

std::string GifRecorder::Status() const {
    if (isSaving) return fmt::format("Creating GIF. Please Wait... {:.2f}%", progress);
    const std::string state = "Recorder State : " + ToString(recorder->GetState());
    const bool counting = IsManual() && recorder->GetState() != State::PreProcessing;
    return counting ? fmt::format("{} {:.2f} sec left.", state, std::max(0.0f, duration)) : state;
}

void GifRecorder::OnFileSaveProgress(int, float fraction) { progress = fraction * 100; }

void GifRecorder::OnFileSaved(int, const std::string& file) {
    if (file.empty()) {
        Debug::LogError("[GifRecorder] The GIF could not be written.");
    } else {
        Debug::Log("[GifRecorder] Saved {}.", file);
    }
    lastFile = file;
    isSaving = false;
    // Set after a failed save too, so a manual recorder does not linger.
    done = true;
    // Starts recording again so that a continuous recorder can save another GIF.
    recorder->Record();
}

void GifRecorder::TogglePause() {
    if (!recorder || isSaving) return;
    if (recorder->GetState() == State::Recording) {
        recorder->Pause();
    } else if (recorder->GetState() == State::Paused) {
        recorder->Record();
    }
}

void GifRecorder::Destroy() {
    if (recorder) recorder->DestroyComponent();
    DestroyComponent();
}

}  // namespace palisk
