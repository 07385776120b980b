// A ".sounds" file is a YAML table of synthesised effects; docs/sounds.md describes it.
#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <iterator>
#include <sstream>

#include "cook/sound/Effects.h"
#include "cook/sound/SoundFiles.h"
#include "cook/sound/Synthesizer.h"

namespace palisk::sound {
namespace {

// What one entry of the table says. Fields that an entry leaves out, or that a patch may not have,
// keep these defaults.
struct Sound {
    Patch patch;
    float level = 0;   // dB above the reference loudness
    float loop = 0;    // seconds; 0 for a one-shot
    int variants = 0;  // numbered from 1; 0 for one without a number
    bool stereo = false;
};

// yaml-cpp counts lines from 0, error messages from 1.
int LineOf(const YAML::Node& node) { return node.Mark().line + 1; }

Chain ReadChain(const YAML::Node& node) { return {node.as<std::string>(), LineOf(node)}; }

std::vector<Chain> ReadLayers(const YAML::Node& node) {
    if (!node.IsSequence()) return {ReadChain(node)};
    std::vector<Chain> layers;
    for (const YAML::Node& layer : node) layers.push_back(ReadChain(layer));
    return layers;
}

/// One chain, a list of chains, or a map with settings.
Sound ReadEntry(const YAML::Node& node, bool isPatch) {
    Sound sound;
    if (!node.IsMap()) return {.patch = {.layers = ReadLayers(node)}};
    for (const auto& field : node) {
        const auto key = field.first.as<std::string>();
        if (key == "play") {
            sound.patch.layers = ReadLayers(field.second);
        } else if (key == "master") {
            sound.patch.master = ReadChain(field.second);
        } else if (key == "level" && !isPatch) {
            sound.level = field.second.as<float>();
        } else if (key == "loop" && !isPatch) {
            sound.loop = field.second.as<float>();
        } else if (key == "variants" && !isPatch) {
            sound.variants = field.second.as<int>();
        } else if (key == "stereo" && !isPatch) {
            sound.stereo = field.second.as<bool>();
        } else {
            // Also reached by level, loop, variants and stereo inside a patch, as those belong to
            // a finished sound.
            throw ChainError(LineOf(field.first), fmt::format("unknown field '{}'", key));
        }
    }
    return sound;
}

// Splits a key at its spaces. For a patch these are its name and parameters, for a sound the names
// it is written under.
std::vector<std::string> WordsOf(const YAML::Node& key) {
    std::istringstream stream(key.as<std::string>());
    std::vector<std::string> words(std::istream_iterator<std::string>(stream), {});
    if (words.empty()) throw ChainError(LineOf(key), "a name is missing");
    return words;
}

Signal Speak(cook::Job& job, const Speech& speech) {
    const std::filesystem::path file = job.ScratchFolder() / "speech.wav";
    job.Run({"espeak-ng", "-z", "-v", speech.voice, "-p", std::to_string(speech.pitch), "-s",
             std::to_string(speech.wordsPerMinute), "-w", file, "--stdin"},
            speech.text);
    Signal signal = ReadSound(file).front();
    SetPeak(signal, 1);
    // Cuts the quiet start so that speech sets in at once. The peak is set first, so 0.01 means a
    // hundredth of the loudest sample.
    signal.erase(signal.begin(), std::ranges::find_if(signal, [](float sample) { return std::abs(sample) > 0.01f; }));
    return signal;
}

Channels Render(const Synthesizer& synthesizer, const Sound& sound, const std::string& name, int variant, int line) {
    constexpr float kLowestHertz = 25;
    const bool loops = sound.loop > 0;
    Channels channels;
    for (int channel = 0; channel < (sound.stereo ? 2 : 1); ++channel) {
        // The name seeds the dice, so the channels of a stereo sound draw different numbers and
        // spread apart. The extra kLoopOverlap is the material CrossfadeLoop blends into the
        // start: a loop of 2 s asks for 2.25 s.
        const Take take{fmt::format("{}:{}", name, channel), variant, sound.loop + kLoopOverlap};
        Signal& signal = channels.emplace_back(synthesizer.Render(sound.patch, take));
        if (Peak(signal) == 0) throw ChainError(line, fmt::format("'{}' is silent", name));
        // Filters before the crossfade, since changing the samples afterwards could part the two
        // sides of the seam again.
        Sweep(signal, &Filter::Bands::high, {{kLowestHertz}}, 0.7f);
        if (loops) CrossfadeLoop(signal, std::max<size_t>(Samples(sound.loop), 1));
    }
    // Needs the channels together to find a common length, so it waits until the loop is over.
    if (!loops) TrimOneShot(channels);
    Level(channels, sound.level, loops);
    return channels;
}

void CookTable(cook::Job& job) try {
    const YAML::Node table = YAML::Load(job.Source().text);
    // Checked first because a misspelt section would otherwise just be missing below and cook
    // nothing.
    for (const auto& section : table) {
        const auto key = section.first.as<std::string>();
        if (key != "patches" && key != "sounds")
            job.Fail(LineOf(section.first), fmt::format("unknown field '{}'", key));
    }

    Synthesizer synthesizer{.speak = [&](const Speech& speech) { return Speak(job, speech); }};
    // The patches are all known before the first sound renders, and a patch is looked up only when
    // it is played, so they may refer to each other in any order.
    for (const auto& entry : table["patches"]) {
        const std::vector<std::string> signature = WordsOf(entry.first);
        Patch& patch = synthesizer.patches[signature.front()] = ReadEntry(entry.second, true).patch;
        patch.parameters.assign(signature.begin() + 1, signature.end());
    }

    for (const auto& entry : table["sounds"]) {
        const Sound sound = ReadEntry(entry.second, false);
        const std::vector<std::string> names = WordsOf(entry.first);
        // Without variants one pass still runs, and its name gets no number.
        for (int variant = 0; variant < std::max(sound.variants, 1); ++variant) {
            const std::string number = sound.variants > 0 ? std::to_string(variant + 1) : "";
            // Rendered once and written under each name. The first name seeds the dice, so
            // changing the order of names can change the sound.
            const Channels channels = Render(synthesizer, sound, names.front() + number, variant, LineOf(entry.first));
            for (const std::string& name : names) WriteSound(job, job.Beside(name + number + "_SFX"), channels);
        }
    }
} catch (const ChainError& error) {
    job.Fail(error.line, error.what());
} catch (const YAML::Exception& error) {
    job.Fail(error.mark.line + 1, error.msg);
}

const cook::RecipeRegistration kSoundTables({.suffix = ".sounds", .reuse = cook::Reuse::Shared, .cook = CookTable});

}  // namespace
}  // namespace palisk::sound
