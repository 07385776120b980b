// An ".abc" file is one piece of music in ABC notation, played on the General MIDI sound font.
// The header line "N:loop" makes it a seamless loop.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "cook/Files.h"
#include "cook/sound/Effects.h"
#include "cook/sound/SoundFiles.h"

namespace palisk::sound {
namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3";
constexpr float kMusicLevel = 1;  // dB above the reference loudness
constexpr float kLowestHertz = 15;

/// Reads the big-endian numbers of a MIDI file.
struct MidiCursor {
    std::string_view bytes;
    size_t next = 0;

    uint32_t Fixed(int length) {
        uint32_t value = 0;
        while (length-- > 0) value = value << 8 | uint8_t(bytes.at(next++));
        return value;
    }
    uint32_t Variable() {
        uint32_t value = 0, byte = 0;
        do value = value << 7 | ((byte = Fixed(1)) & 0x7f);
        while (byte & 0x80);
        return value;
    }
};

/// The written length of a piece with one tempo, to the nearest beat, in seconds.
double WrittenLength(std::string_view midi) {
    constexpr size_t kDivisionOffset = 12;
    constexpr uint32_t kMeta = 0xff, kTempo = 0x51, kSystem = 0xf0, kProgramOrPressure = 0xc0;

    MidiCursor in{midi, kDivisionOffset};
    const double ticksPerBeat = in.Fixed(2);
    uint32_t longest = 0, microsecondsPerBeat = 500000;
    while (in.next < midi.size()) {
        in.Fixed(4);  // "MTrk"
        const size_t size = in.Fixed(4), end = in.next + size;
        for (uint32_t ticks = 0; in.next < end;) {
            longest = std::max(longest, ticks += in.Variable());
            const uint32_t status = in.Fixed(1), kind = status == kMeta ? in.Fixed(1) : 0;
            const uint32_t length = status >= kSystem ? in.Variable() : (status & 0xe0) == kProgramOrPressure ? 1 : 2;
            if (kind == kTempo) {
                microsecondsPerBeat = in.Fixed(int(length));
            } else {
                in.next += length;
            }
        }
    }
    return std::round(longest / ticksPerBeat) * microsecondsPerBeat / 1e6;
}

/// The converter reports a miscounted bar as "Warning in line-char 12-30 : ..." and carries on out of step.
void FailOnComplaint(const cook::Job& job, const std::string& report) {
    constexpr std::string_view kPlace = "in line-char ";
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("Error") && !line.starts_with("Warning")) continue;
        const size_t place = line.find(kPlace);
        job.Fail(place == std::string::npos ? 0 : std::atoi(line.c_str() + place + kPlace.size()), line);
    }
}

void CookScore(cook::Job& job) {
    const std::string midi = job.ScratchFolder() / "score.mid", wav = job.ScratchFolder() / "score.wav";
    FailOnComplaint(job, job.Run({"abc2midi", job.Source().path, "-o", midi}));
    const std::optional<std::string> notes = cook::ReadBytes(midi);
    if (!notes) job.Fail(0, "holds no tune");
    if (!std::filesystem::exists(kSoundFont)) job.Fail(0, std::string("needs the sound font ") + kSoundFont);

    // Loading only the instruments in use spares unpacking the whole font for every piece. The chorus is off
    // because it puts the two sides out of phase, and the lead then vanishes on a mono speaker.
    job.Run({"fluidsynth", "-niq", "-C0", "-o", "synth.dynamic-sample-loading=1", "-o", "synth.reverb.room-size=0.6",
             "-O", "float", "-r", std::to_string(kSampleRate), "-F", wav, kSoundFont, midi});
    Channels channels = ReadSound(wav);
    // Some of the font's instruments carry a constant offset, which wastes headroom and thumps when the music starts.
    for (Signal& channel : channels) Sweep(channel, &Filter::Bands::high, Glide{{kLowestHertz}}, 0.7f);

    const bool loops = job.Source().text.find("\nN:loop\n") != std::string::npos;
    if (loops) {
        for (Signal& channel : channels) FoldLoop(channel, size_t(std::lround(WrittenLength(*notes) * kSampleRate)));
    } else {
        TrimOneShot(channels);
    }
    Level(channels, kMusicLevel, loops);
    WriteSound(job, job.Name(), channels);
}

const cook::RecipeRegistration kScores(
    {.suffix = ".abc", .version = 3, .reuse = cook::Reuse::Shared, .cook = CookScore});

}  // namespace
}  // namespace palisk::sound
