/*
 * Draws the free camera's panel in immediate mode: each frame lays out every control again and
 * writes its result straight into the camera's data or the post-processing profile. Boxes are
 * stacked from the top down, each drawing function returning where the next box starts. A Section
 * object stands for one box, opening a GUI group when constructed and closing it when destroyed,
 * and its row counter places the controls.
 */
#include "camera_audio/cameras/modes/FreeModePanel.h"

#include "camera_audio/cameras/CameraScript.h"
#include "engine/ui/DevGui.h"

namespace palisk {
namespace {

// Pixels.
constexpr float kMargin = 10, kBoxWidth = 512, kRowHeight = 20, kFirstRow = 15;
// The columns follow from one another: labels end at 5 + 64 = 69, where controls start, and those
// end at 69 + 384 = 453, 5 short of the values.
constexpr float kLabelLeft = 5, kLabelWidth = 64, kControlLeft = 69, kControlWidth = 384, kValueLeft = 458;
constexpr float kRecorderStatusWidth = 266;
constexpr int kGifWidthStep = 160;

/// A titled box with an "Enabled" switch, which holds rows of controls while the switch is on.
class Section {
public:
    // The height is settled before the switch is drawn, so a click resizes the box on the next
    // frame. Six rows give 20 * 7 = 140 when on, and 20 when off.
    Section(float top, std::string_view title, bool& enabled, int rows)
        : height(kRowHeight * (enabled ? rows + 1 : 1)) {
        DevGui::BeginGroup({kMargin, top, kBoxWidth, height});
        DevGui::Box({0, 0, kBoxWidth, height}, title);
        enabled = DevGui::Toggle({kLabelLeft, 0, 2 * kLabelWidth, kRowHeight}, enabled, "Enabled");
    }
    // Closing the group here also covers functions that return early.
    ~Section() { DevGui::EndGroup(); }

    void Slider(std::string_view label, float& value, float min, float max) {
        value = DevGui::Slider(Row(label, fmt::format("{:.2f}", value)), value, min, max);
    }
    void Slider(std::string_view label, int& value, int min, int max, int unit = 1) {
        // The slider moves in whole units: with a unit of 160, a position of 3.1 rounds to 3 and
        // stores 480.
        value = unit * RoundToInt(DevGui::Slider(Row(label, std::to_string(value)), float(value) / unit, min, max));
    }
    bool Toggle(std::string_view label, bool value, std::string_view text = {}) {
        return DevGui::Toggle(Row(label, {}), value, text);
    }
    // Does not advance the row, so a note has to be the last thing in its box.
    void Note(std::string_view text) { DevGui::Label({kLabelLeft, row, kBoxWidth, kRowHeight}, text); }

    const float height;

private:
    /// Draws the next row's two texts and gives the place of its control.
    Rect Row(std::string_view label, std::string_view value) {
        DevGui::Label({kLabelLeft, row, kLabelWidth, kRowHeight}, label);
        DevGui::Label({kValueLeft, row, kLabelWidth, kRowHeight}, value);
        // Returns the current row and steps to the next: 15, 35, 55 and so on.
        return {kControlLeft, std::exchange(row, row + kRowHeight), kControlWidth, kRowHeight};
    }

    float row = kFirstRow;
};

void DrawStatus(const CameraScript& camera) {
    // Moves right by the recorder status width while a recorder is active, from 10 to 276.
    const float left = kMargin + (camera.cameraData->gifRecorderActive ? kRecorderStatusWidth : 0);
    const Ref<SceneObject> picked = camera.free->lookAtObject;
    DevGui::Box({left, kMargin, 350, kRowHeight});
    DevGui::Label(
        {left + kLabelLeft, kMargin, 350, kRowHeight},
        fmt::format("Free look object is {}. TimeScale is {}", picked ? picked->name : "None", Time::Scale()));
}

// Each of these gives the top of the next box.

float DrawRecorder(CameraScript& camera, float top) {
    using Modes = CameraData::GifRecorderModes;
    CameraData& data = *camera.cameraData;
    Section box(top, "Gif Recorder", data.gifRecorderAllowed, 6);
    if (data.gifRecorderAllowed) {
        const bool manual = box.Toggle("Mode", data.gifRecorderMode == Modes::Manual, "Manual");
        data.gifRecorderMode = manual ? Modes::Manual : Modes::Continuous;
        box.Slider("Width", data.gifWidth, 1, 4, kGifWidthStep);
        box.Slider("FPS", data.gifFPS, 10, 60);
        box.Slider("Duration", data.gifDuration, 3, 30);
        box.Slider("Quality", data.gifQuality, 10, 100);
        const int gifHeight = RoundToInt(data.gifWidth / camera.cameraComponent->Aspect());
        // Four bytes a pixel for every frame held: 640 by 360 at 30 FPS for 5 seconds is
        // 138,240,000 bytes, shown as 131.836 MB.
        const double bytes = 4.0 * data.gifFPS * data.gifDuration * gifHeight * data.gifWidth;
        box.Note(fmt::format("Estimated VRam Usage {:.3f} MB", bytes / (1 << 20)));
    }
    // Runs even with the box switched off, so that clearing "Enabled" detaches the recorder.
    camera.SetGifRecorder(data.gifRecorderAllowed && data.gifRecorderMode == Modes::Continuous);
    return top + box.height + kMargin;
}

float DrawBloom(PostProfile::Bloom& bloom, float top) {
    Section box(top, "Bloom", bloom.enabled, 4);
    if (bloom.enabled) {
        box.Slider("Intensity", bloom.intensity, 0, 10);
        box.Slider("Threshold", bloom.threshold, 0, 10);
        box.Slider("Soft Knee", bloom.softKnee, 0, 1);
        box.Slider("Radius", bloom.radius, 0, 7);
    }
    return top + box.height + kMargin;
}

void DrawDepthOfField(PostProfile::DepthOfField& focus, float top) {
    // The Focal Length row exists only while the camera's own field of view is not used.
    Section box(top, "Depth Of Field", focus.enabled, focus.useCameraFov ? 3 : 4);
    if (!focus.enabled) return;
    box.Slider("Distance", focus.focusDistance, 0, 512);
    box.Slider("Aperture", focus.aperture, 0, 32);
    focus.useCameraFov = box.Toggle("Use Camera FOV", focus.useCameraFov);
    if (!focus.useCameraFov) box.Slider("Focal Length", focus.focalLength, 1, 300);
}

}  // namespace

void DrawFreeModePanel(CameraScript& camera) {
    // Counts in real time, because free mode starts with the time scale at 0.
    Time::CountDown(camera.free->showDetailsDuration, Time::RealDelta());
    DrawStatus(camera);
    const float top = DrawRecorder(camera, 2 * kMargin + kRowHeight);
    const Ref<PostEffects> effects = camera.GetComponent<PostEffects>();
    if (!effects || !effects->IsEnabled() || !effects->profile) return;
    // DrawBloom runs first, as its result is the argument. With the recorder box closed, bloom
    // starts at 40 + 20 + 10 = 70.
    DrawDepthOfField(effects->profile->depthOfField, DrawBloom(effects->profile->bloom, top));
}

}  // namespace palisk
