/*
 * Reads facts about the machine from the system, /proc/cpuinfo and the graphics device.
 * ShowSystemInfo gathers them into one labelled report and logs it in a single call, while
 * GetSystemIndex adds a few of them up to one number. Both share the small helpers for memory,
 * processor count and clock speed, so the report and the index agree on those.
 */
#include "framework/utils/SystemInfo.h"

#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <thread>

#include "engine/assets/Files.h"
#include "engine/assets/Unloading.h"
#include "engine/core/Text.h"
#include "engine/render/Graphics.h"
#include "framework/debug/Debug.h"
#include "framework/game/Game.h"

namespace palisk::Utils {
namespace {

constexpr int kShaderLevel = 35;  // what OpenGL ES 3.0 offers

// Shifts before narrowing to int, since the byte count may not fit: 2097152 pages of 4096 bytes
// give 8192.
int MemoryMegabytes() { return int((sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGE_SIZE)) >> 20); }

int ProcessorCount() { return int(std::thread::hardware_concurrency()); }

/// Empty when the system does not tell.
std::string ProcessorFact(std::string_view label) {
    // An unreadable file counts as empty text, so no line matches. The first match wins, which
    // means the first processor listed.
    for (const std::string& line : Split(Files::Read("/proc/cpuinfo").value_or(""), '\n')) {
        if (line.starts_with(label)) return std::string(Trim(line.substr(line.find(':') + 1)));
    }
    return {};
}

// Falls back to 0 when there is no number to parse, and cuts off the fraction.
int ProcessorMegahertz() { return int(ParseFloat(ProcessorFact("cpu MHz")).value_or(0)); }

}  // namespace

void ClearSomeMemory() {
    // Must come before the trim, which can only hand back memory that has already been freed.
    Resources::UnloadUnused();
    malloc_trim(0);
}

void ShowSystemInfo() {
    constexpr std::string_view kUnknown = "Unknown";  // the graphics interface does not tell
    // Zeroed, so the names read as empty text should uname fail.
    utsname system{};
    uname(&system);
    const Graphics::DeviceInfo device = Graphics::Device();
    const bool handheld = Game::platform.isMobile;

    std::string report;
    const auto line = [&](std::string_view label, const auto& value) {
        report += fmt::format("{}: {}\n", label, value);
    };
    const auto support = [&](std::string_view feature, bool has) {
        line(fmt::format("{} Support", feature), has ? "True" : "False");
    };
    report += "DEVICE INFO\n";
    // This is the hardware architecture, such as x86_64, not a product name.
    line("Device Model", system.machine);
    line("Device Name", system.nodename);
    line("Device Type", handheld ? "Handheld" : "Desktop");
    // The cast drops any sign extension of the long, which keeps the text at eight hex digits.
    line("Device Unique ID", fmt::format("{:08x}", std::uint32_t(gethostid())));
    line("Operating System", fmt::format("{} {}", system.sysname, system.release));
    line("Memory", MemoryMegabytes());
    report += "GRAPHICS CARD INFO\n";
    line("Graphics Device ID", kUnknown);
    line("Graphics Device Name", device.name);
    line("Graphics Device Type", "OpenGL ES 3");
    line("Graphics Device Vendor", device.vendor);
    line("Graphics Device Vendor ID", kUnknown);
    line("Graphics Device Version", device.version);
    line("Graphics Device Memory", kUnknown);
    line("Graphics Device MultiThreaded", "False");
    line("Graphics Device Shader Level", kShaderLevel);
    report += "PROCESSOR INFO\n";
    line("Processor Count", ProcessorCount());
    line("Processor Freq.", ProcessorMegahertz());
    line("Processor Type", ProcessorFact("model name"));
    // The flags follow from OpenGL ES 3.0, which is all that the engine asks for.
    report += "MISC INFO\n";
    line("Copy Texture Support", "Basic");
    line("Max Texture Size", device.maxTextureSize);
    line("NPOT Support", "Full");
    line("Render Target Count", device.maxRenderTargets);
    support("2D Array Textures", true);
    support("3D Textures", true);
    support("Accelerometer", handheld);
    support("Audio", true);
    support("Compute Shaders", false);
    support("Gyroscope", handheld);
    support("Image Effects", true);
    support("Instancing", true);
    support("Location Service", handheld);
    support("Motion Vectors", false);
    support("Raw Shadow Depth Sampling", true);
    support("RenderToCubemap", true);
    support("Shadows", true);
    support("Sparse Textures", false);
    support("Vibration", handheld);
    Debug::Log(report);
}

int GetSystemIndex() {
    const std::string vendor = Graphics::Device().vendor;
    const bool dedicatedGraphics = Contains(vendor, "NVIDIA") || Contains(vendor, "ATI");
    // The terms are added without scaling, so megabytes and megahertz outweigh the rest, and being
    // a desktop or having a listed vendor adds just 1 each. A desktop with 16000 MB, 8 threads,
    // 3000 MHz and an NVIDIA card gets 1 + 16000 + 8 + 3000 + 1 + 35 = 19045.
    return !Game::platform.isMobile + MemoryMegabytes() + ProcessorCount() + ProcessorMegahertz() + dedicatedGraphics +
           kShaderLevel;
}

}  // namespace palisk::Utils
