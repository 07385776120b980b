#pragma once

#include "engine/core/Component.h"

namespace palisk {

class GifCapture;
struct CameraData;

/// Records the camera on its object into a GIF, as the camera's preset says, and shows how far it has got.
/// A manual recorder saves when its time is up and then removes itself; a continuous one saves at the BackQuote key.
class GifRecorder : public Component {
public:
    void Initialize(std::shared_ptr<CameraData> preset);
    /// Does nothing while a GIF is being made.
    void TogglePause();
    /// Removes the recorder from its object.
    void Destroy();

    const std::string& LastFile() const { return lastFile; }

private:
    bool IsManual() const;
    void Save();
    std::string Status() const;

    void OnFrame() override;
    void OnProcessingDone() { isSaving = true; }
    void OnFileSaveProgress(int id, float fraction);
    void OnFileSaved(int id, const std::string& file);

    std::shared_ptr<CameraData> cameraData;
    Ref<GifCapture> recorder;
    float duration = 5;  // real seconds left to record; negative once saving has begun
    float progress = 0;  // percent
    bool isSaving = false;
    bool done = false;
    std::string lastFile;
};

}  // namespace palisk
