#pragma once

#include <functional>
#include <span>
#include <string>

#include "engine/render/GifCapture.h"

namespace palisk {

/// The bytes of an animated GIF; empty on failure. Frames have the settings' size and start with their bottom row.
/// Touches nothing else, so it may run on any thread.
std::string EncodeGif(std::span<const std::vector<Pixel>> frames, const GifCapture::Settings& settings,
                      const std::function<void(float)>& reportProgress);

}  // namespace palisk
