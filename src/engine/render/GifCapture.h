#pragma once

#include <deque>
#include <filesystem>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace palisk {

/// Keeps the last seconds of what the camera on its object sees, and writes them as an animated GIF in the background.
/// All its events are raised on the main thread.
class GifCapture : public Component {
public:
    enum class State { Recording, Paused, PreProcessing };
    struct Settings {
        bool keepAspect = true;  // the height follows the camera's shape
        int width = 320;
        int height = 180;
        int framesPerSecond = 15;
        float bufferSeconds = 3;
        int repeat = 0;    // -1 plays once, 0 for ever
        int quality = 15;  // one pixel in this many helps to choose the colours: 1 best, 100 fastest
        int framesPerColorSample = 6;
    };

    GifCapture();
    ~GifCapture() override;

    std::filesystem::path folder;  // when empty, the application data folder

    Event<> OnPreProcessingDone;
    Event<int, float> OnFileSaveProgress;        // the save's id, 0..1
    Event<int, const std::string&> OnFileSaved;  // the save's id, the file; empty when it could not be written

    /// Drops what was recorded and pauses.
    void Setup(const Settings& wanted);
    State GetState() const { return state; }
    void Record();
    void Pause();
    /// Hands the recorded frames to the background and pauses. Ignored when there are none or a save is running.
    void Save();

private:
    struct Job;
    void OnLateFrame() override;
    void TakeFrame();
    void FollowJob();

    Settings settings;
    State state = State::Paused;
    float untilNextFrame = 0;
    std::shared_ptr<Texture> target;
    std::deque<std::vector<Pixel>> frames;
    std::unique_ptr<Job> job;
    int saveCount = 0;
};
REFLECT_ENUM(GifCapture::State, Recording, Paused, PreProcessing);

}  // namespace palisk
