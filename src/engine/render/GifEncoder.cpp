/*
 * Turns recorded pictures into an animated GIF in memory. A palette is built from a thinned-out
 * frame and serves several frames in a row, while each pixel is replaced by the index of a near
 * palette colour. cgif takes the indices with the palette as a local table and passes its output
 * to a callback that appends to the returned string.
 */
#include "engine/render/GifEncoder.h"

extern "C" {
#include <cgif.h>
}

namespace palisk {
namespace {

constexpr std::size_t kColors = 256;
constexpr std::uint8_t Pixel::*kChannels[] = {&Pixel::r, &Pixel::g, &Pixel::b};

/// 256 colours by median cut: the group of samples that spreads the widest is halved until there are enough groups.
class Palette {
public:
    // The groups are spans into `samples`, which lives until the constructor ends; just the
    // averaged colours are kept. Sorting inside one span leaves the other groups alone.
    explicit Palette(std::vector<Pixel> samples) {
        std::vector<Group> groups{Measure(samples)};
        while (groups.size() < kColors) {
            Group& widest = *std::ranges::max_element(groups, {}, &Group::spread);
            // Each group is down to a single colour, so halving would add only duplicates and the
            // palette stays shorter. A spread above 0 also means at least two samples, so neither
            // half below is empty.
            if (widest.spread == 0) break;
            const std::span<Pixel> all = widest.samples;
            std::ranges::nth_element(all, all.begin() + all.size() / 2, {}, widest.channel);
            // `widest` refers into `groups`, so it is assigned before push_back, which may move
            // the elements. `all` is a copy of the old span and remains usable.
            widest = Measure(all.first(all.size() / 2));
            groups.push_back(Measure(all.subspan(all.size() / 2)));
        }
        for (const Group& group : groups) {
            for (auto channel : kChannels) {
                std::size_t sum = 0;
                for (Pixel sample : group.samples) sum += sample.*channel;
                bytes.push_back(std::uint8_t(sum / group.samples.size()));
            }
        }
    }

    std::uint8_t Nearest(Pixel pixel) {
        // The first colour asked for in a cell decides for the whole cell: red 200 to 203 all
        // become 50. -1 marks a cell not yet asked for, which is why the entries are wider than a
        // byte.
        std::int16_t& known = nearest[(pixel.r >> 2) << 12 | (pixel.g >> 2) << 6 | pixel.b >> 2];
        if (known >= 0) return std::uint8_t(known);
        int best = std::numeric_limits<int>::max();
        for (std::size_t i = 0; i < bytes.size(); i += 3) {
            const int r = bytes[i] - pixel.r, g = bytes[i + 1] - pixel.g, b = bytes[i + 2] - pixel.b;
            if (r * r + g * g + b * b >= best) continue;
            best = r * r + g * g + b * b;
            known = std::int16_t(i / 3);
        }
        return std::uint8_t(known);
    }

    std::vector<std::uint8_t> bytes;  // red, green and blue of each colour

private:
    struct Group {
        std::span<Pixel> samples;
        std::uint8_t Pixel::*channel = &Pixel::r;
        int spread = 0;
    };

    static Group Measure(std::span<Pixel> samples) {
        Group group{samples};
        for (auto channel : kChannels) {
            const auto [low, high] = std::ranges::minmax(samples, {}, channel);
            // Remembers the channel with the widest range, by which the group is then split: red
            // 10 to 60 and green 20 to 200 give green with a spread of 180.
            if (high.*channel - low.*channel > group.spread) group = {samples, channel, high.*channel - low.*channel};
        }
        return group;
    }

    std::vector<std::int16_t> nearest = std::vector<std::int16_t>(1 << 18, -1);  // by colour, at six bits a channel
};

Palette PaletteFor(const std::vector<Pixel>& frame, int stride) {
    std::vector<Pixel> samples;
    // At a stride of 15, a frame of 320 by 180 gives 3840 samples.
    for (std::size_t i = 0; i < frame.size(); i += stride) samples.push_back(frame[i]);
    return Palette(std::move(samples));
}

}  // namespace

std::string EncodeGif(std::span<const std::vector<Pixel>> frames, const GifCapture::Settings& settings,
                      const std::function<void(float)>& reportProgress) {
    std::string bytes;
    CGIF_Config config{};
    config.attrFlags =
        CGIF_ATTR_IS_ANIMATED | CGIF_ATTR_NO_GLOBAL_TABLE | (settings.repeat < 0 ? CGIF_ATTR_NO_LOOP : 0);
    config.width = std::uint16_t(settings.width);
    config.height = std::uint16_t(settings.height);
    config.numLoops = std::uint16_t(std::max(settings.repeat, 0));
    config.pContext = &bytes;
    // cgif takes a plain function pointer, so the lambda captures nothing and finds the string
    // through pContext.
    config.pWriteFn = [](void* text, const std::uint8_t* data, std::size_t count) {
        static_cast<std::string*>(text)->append(reinterpret_cast<const char*>(data), count);
        return 0;
    };
    CGIF* gif = cgif_newgif(&config);
    if (!gif) return {};

    // Delays are whole hundredths of a second; rounding the running time keeps the total right.
    const auto startOf = [&](std::size_t frame) { return RoundToInt(100.0f * frame / settings.framesPerSecond); };
    std::optional<Palette> palette;
    std::vector<std::uint8_t> indices(frames.empty() ? 0 : frames[0].size());
    for (std::size_t n = 0; n < frames.size(); ++n) {
        // Frame 0 always gets here, so the palette exists before its first use; with 6 frames a
        // sample, frames 6 and 12 renew it.
        if (n % settings.framesPerColorSample == 0) palette = PaletteFor(frames[n], settings.quality);
        for (std::size_t i = 0; i < indices.size(); ++i) {
            // Turns the picture over, as GIF rows start at the top: at a height of 180 the first
            // output row reads row 179.
            const std::size_t row = settings.height - 1 - i / settings.width;
            indices[i] = palette->Nearest(frames[n][row * settings.width + i % settings.width]);
        }
        CGIF_FrameConfig frame{};
        frame.attrFlags = CGIF_FRAME_ATTR_USE_LOCAL_TABLE;
        frame.pLocalPalette = palette->bytes.data();
        frame.numLocalPaletteEntries = std::uint16_t(palette->bytes.size() / 3);
        frame.pImageData = indices.data();
        // At 15 frames a second the starts are 0, 7, 13 and 20, so the delays are 7, 6 and 7.
        frame.delay = std::uint16_t(startOf(n + 1) - startOf(n));
        cgif_addframe(gif, &frame);
        reportProgress(float(n + 1) / frames.size());
    }
    // Closing still writes through the callback, so `bytes` is complete only after it.
    return cgif_close(gif) == CGIF_OK ? bytes : std::string();
}

}  // namespace palisk
