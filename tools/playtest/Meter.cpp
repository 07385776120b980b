/*
 * Times frames on one clock and turns the samples into report figures. Meter::Step wraps
 * Frame::Step, while two callbacks at the extreme ends of the Draw phase leave that phase's length
 * in a variable shared by the whole program, so that drawing can be taken out of the total. Scene
 * arrivals are kept as indices into the samples, which therefore have to stay in frame order.
 */
#include "playtest/Meter.h"

#include <sys/resource.h>

#include <ctime>
#include <numeric>

#include "engine/assets/Scenes.h"
#include "engine/core/Frame.h"
#include "engine/render/Graphics.h"

namespace palisk {

namespace {

constexpr int kFramesAroundLoad = 30;  // a scene is fetched before the frame in which it arrives, and filled after it

clockid_t clockInUse = CLOCK_MONOTONIC;

double NowMs() {
    timespec now{};
    clock_gettime(clockInUse, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double Rounded(double value) { return std::round(value * 1000) / 1000; }
double Mean(const std::vector<double>& values) { return std::reduce(values.begin(), values.end()) / values.size(); }

// The first and last steps of the drawing phase leave its length here.
double drawingMs = 0;
void BeginDrawing() { drawingMs -= NowMs(); }
void EndDrawing() {
    Graphics::Finish();
    drawingMs += NowMs();
}

}  // namespace

REGISTER_PHASE(Draw, std::numeric_limits<int>::min(), BeginDrawing);
REGISTER_PHASE(Draw, std::numeric_limits<int>::max(), EndDrawing);

Meter::Meter(bool processorTime) {
    clockInUse = processorTime ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_MONOTONIC;
    // A sample is pushed only after Frame::Step returns, so during a step samples.size() is the
    // index which that very frame will get.
    Scenes::OnLoaded.Add(this, [this](const std::string&) { loads.push_back(int(samples.size())); });
}

void Meter::Step(bool draw, bool counts) {
    // The callbacks add to what is there, so each frame has to start from zero.
    drawingMs = 0;
    const double start = NowMs();
    Frame::Step(draw);
    samples.push_back({NowMs() - start - drawingMs, drawingMs, draw, counts});
}

double Meter::LongestLoadMs() const {
    double longest = 0;
    for (const int frame : loads) {
        // A load in frame 100 sums frames 70 to 129, one in frame 10 only 0 to 39. Windows of
        // neighbouring loads may overlap, which does no harm as they are compared and not added.
        const int end = std::min(frame + kFramesAroundLoad, int(samples.size()));
        double total = 0;
        for (int i = std::max(frame - kFramesAroundLoad, 0); i < end; ++i) total += samples[i].workMs;
        longest = std::max(longest, total);
    }
    return longest;
}

void Meter::AddTo(Json& report) const {
    std::vector<double> work, drawn;
    for (const Sample& sample : samples) {
        if (sample.counts) work.push_back(sample.workMs);
        if (sample.counts && sample.drawn) drawn.push_back(sample.workMs + sample.drawingMs);
    }
    if (!work.empty()) {
        std::ranges::sort(work);
        report.Set("frame_ms_mean", Rounded(Mean(work)));
        // With 200 samples this is index 198, the second longest; with one it is index 0.
        report.Set("frame_ms_p99", Rounded(work[work.size() * 99 / 100]));
        report.Set("frame_ms_max", Rounded(work.back()));
    }
    if (!drawn.empty()) {
        report.Set("draw_fps", Rounded(1000 / Mean(drawn)));
        report.Set("draw_ms_max", Rounded(std::ranges::max(drawn)));
    }
    report.Set("load_ms", Rounded(LongestLoadMs()));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    report.Set("peak_rss_mb", usage.ru_maxrss / 1024);
}

}  // namespace palisk
