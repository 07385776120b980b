/*
 * Records the camera at a fixed rate into a bounded queue of frames, and on Save moves them to a
 * worker that encodes and writes the file. OnLateFrame drives both halves: it takes frames while
 * recording and polls the running job, which is how the events come to be raised there and not by
 * the worker. The worker gets its own frames and settings and shares just the Job.
 */
#include "engine/render/GifCapture.h"

#include <fmt/chrono.h>

#include <atomic>
#include <future>

#include "engine/assets/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GifEncoder.h"

namespace palisk {

REGISTER_CLASS(GifCapture, Component);

struct GifCapture::Job {
    std::filesystem::path file;
    std::atomic<float> progress = 0;
    std::future<bool> written;  // last, so that destroying the job first waits for the worker
};

// Defined here, where Job is complete, because destroying the unique_ptr needs its full type.
GifCapture::GifCapture() = default;
GifCapture::~GifCapture() = default;

void GifCapture::Setup(const Settings& wanted) {
    settings = wanted;
    const Ref<Camera> camera = GetComponent<Camera>();
    if (settings.keepAspect && camera) settings.height = RoundToInt(settings.width / camera->Aspect());
    // At least 1, because the encoder divides by the width and the colour sample count and steps
    // through pixels by `quality`.
    for (int* count : {&settings.width, &settings.height, &settings.quality, &settings.framesPerColorSample}) {
        *count = Clamp(*count, 1, 4096);
    }
    settings.framesPerSecond = Clamp(settings.framesPerSecond, 1, 60);
    target = Texture::CreateTarget(settings.width, settings.height, 4);
    frames.clear();
    Pause();
}

void GifCapture::Record() {
    // Setup ends by pausing, so it has to run before the state is set.
    if (!target) Setup(settings);
    if (state != State::PreProcessing) state = State::Recording;
}

void GifCapture::Pause() {
    if (state != State::PreProcessing) state = State::Paused;
}

void GifCapture::Save() {
    if (job || frames.empty()) return Log::Warning("No GIF is saved: nothing was recorded, or a save is running");
    state = State::PreProcessing;
    job = std::make_unique<Job>();
    job->file = (folder.empty() ? Files::ApplicationData() : folder) /
                fmt::format("GifCapture {:%Y-%m-%d %H-%M-%S} {}.gif", fmt::localtime(std::time(nullptr)), ++saveCount);
    std::vector<std::vector<Pixel>> taken(std::move_iterator(frames.begin()), std::move_iterator(frames.end()));
    frames.clear();
    // `work` refers to the Job on the heap, which stays where it is when FollowJob moves the
    // pointer.
    job->written = std::async(std::launch::async, [&work = *job, taken = std::move(taken), wanted = settings] {
        const std::string bytes = EncodeGif(taken, wanted, [&](float share) { work.progress = share; });
        return !bytes.empty() && Files::WriteSafely(work.file, bytes);
    });
}

void GifCapture::OnLateFrame() {
    if (state == State::Recording) TakeFrame();
    if (job) FollowJob();
}

void GifCapture::TakeFrame() {
    untilNextFrame -= Time::RealDelta();
    const Ref<Camera> camera = GetComponent<Camera>();
    if (!Time::RunOut(untilNextFrame, Time::RealDelta()) || !camera) return;
    // Added to what is left, not set, so that a late frame shortens the next wait and the average
    // rate holds.
    untilNextFrame += 1.0f / settings.framesPerSecond;
    camera->RenderTo(target);
    frames.push_back(target->ReadBack()->Pixels());
    // 3 seconds at 15 frames a second keep 45 frames; the 46th pushes out the oldest.
    if (int(frames.size()) > std::max(1, RoundToInt(settings.bufferSeconds * settings.framesPerSecond)))
        frames.pop_front();
}

void GifCapture::FollowJob() {
    if (state == State::PreProcessing) {
        // Changed before the event, so that a handler can call Record at once.
        state = State::Paused;
        OnPreProcessingDone();
    }
    OnFileSaveProgress(saveCount, job->progress);
    if (job->written.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // Emptying `job` before the event lets a handler of OnFileSaved start the next save.
    const std::unique_ptr<Job> finished = std::move(job);
    const bool written = finished->written.get();
    if (!written) Log::Error(fmt::format("Cannot write {}", finished->file.string()));
    OnFileSaved(saveCount, written ? finished->file.string() : "");
}

}  // namespace palisk
