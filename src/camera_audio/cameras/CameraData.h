#pragma once

#include "camera_audio/cameras/CameraShakeData.h"

namespace palisk {

class GifRecorder;

enum class CameraStates { None, Follow, LookAt, Mimic, Free, Car, Sniper };
REFLECT_ENUM(CameraStates, None, Follow, LookAt, Mimic, Free, Car, Sniper);

/// A camera preset: a mode, the name of that mode's settings, and the state that every mode shares.
struct CameraData {
    enum class GifRecorderModes { Manual, Continuous };

    std::string name;
    bool allowInput = false;  // the follow mode takes mouse look
    bool debug = false;
    int id = 0;  // from 1; names the camera's guide objects
    CameraStates state = CameraStates::Follow;
    std::string settings = "Default";

    bool useUnscaledDeltaTime = false;
    float deltaTime = 0.01f;  // seconds, of the last frame
    float lastframe = 0;      // real seconds since the start
    float currentframe = 0;
    float myDelta = 0;

    bool nearClipOverride = false;
    float nearClipOverrideValue = 1;  // metres

    bool shake = true;
    std::vector<CameraShakeData> shakes;  // only the first is played

    bool gifRecorderAllowed = false;
    bool gifRecorderActive = false;
    GifRecorderModes gifRecorderMode = GifRecorderModes::Manual;
    int gifWidth = 320;  // pixels
    int gifFPS = 15;
    int gifDuration = 5;  // seconds
    int gifQuality = 75;  // percent
    Ref<GifRecorder> gifRecorder;

    void Initialize() {}
    void Reset() {}
};
REFLECT_ENUM(CameraData::GifRecorderModes, Manual, Continuous);
REFLECT(CameraData, name, allowInput, debug, id, state, settings, useUnscaledDeltaTime, deltaTime, lastframe,
        currentframe, myDelta, nearClipOverride, nearClipOverrideValue, shake, shakes, gifRecorderAllowed,
        gifRecorderActive, gifRecorderMode, gifWidth, gifFPS, gifDuration, gifQuality);

}  // namespace palisk
