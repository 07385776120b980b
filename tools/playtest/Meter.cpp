#include "playtest/Meter.h"

#include <sys/resource.h>
#include <chrono>
#include <numeric>

#include "engine/core/Frame.h"
#include "engine/render/Graphics.h"

namespace palisk {

namespace {

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Rounded(double value) { return std::round(value * 1000) / 1000; }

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

void Meter::Step(bool draw, bool counts) {
    drawingMs = 0;
    const double start = NowMs();
    Frame::Step(draw);
    const double wholeMs = NowMs() - start;
    if (!counts) return;
    workMs.push_back(wholeMs - drawingMs);
    if (!draw) return;
    drawnMs += wholeMs;
    ++drawn;
}

void Meter::AddTo(Json& report) const {
    if (!workMs.empty()) {
        std::vector<double> sorted = workMs;
        std::ranges::sort(sorted);
        report.Set("frame_ms_mean", Rounded(std::reduce(sorted.begin(), sorted.end()) / double(sorted.size())));
        report.Set("frame_ms_p99", Rounded(sorted[sorted.size() * 99 / 100]));
    }
    if (drawn > 0) report.Set("draw_fps", Rounded(drawn * 1000 / drawnMs));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    report.Set("peak_rss_mb", usage.ru_maxrss / 1024);
}

}  // namespace palisk
