/*
 * Turns chains of text such as "saw 0.5 A4 | lowpass 800" into samples. Synthesizer::Render makes
 * one Renderer for a take; its RenderPatch runs each layer through RunChain, sums them and runs
 * the master chain over the mix. RunChain expands each step into words: a layer's first step names
 * a source, found by RenderSource among kSources or the patches, the later ones an effect in
 * kEffects. Patches, notes and scatter come back to RenderSource, so rendering is recursive. One
 * Dice serves it all, so the order in which values are read and layers rendered is part of the
 * result.
 */
#include "cook/sound/Synthesizer.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <optional>
#include <sstream>
#include <utility>

#include "cook/sound/Effects.h"
#include "cook/sound/Generators.h"

namespace palisk::sound {
namespace {

constexpr float kLongestTime = 120;  // seconds
constexpr int kDeepestNesting = 16;

using Words = std::vector<std::string>;
using Bindings = std::map<std::string, std::string>;

// Returns at least one part, which callers rely on for front() and for the remainder by size():
// empty text gives one empty part. A separator at the very end adds none.
Words Split(const std::string& text, char separator) {
    Words parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
    if (parts.empty()) parts.emplace_back();
    return parts;
}

/// "A4", "C#5" or "Bb2" in hertz.
std::optional<float> ParseNote(const std::string& word) {
    // The position in this text is the number of semitones above C, the gaps being the black keys:
    // E is 4, F is 5, A is 9.
    const size_t step = std::string_view("C D EF G A B").find(word.empty() ? '?' : word[0]);
    if (step == std::string_view::npos || word.size() < 2 || word.size() > 3 || !std::isdigit(word.back())) return {};
    if (word.size() == 3 && word[1] != '#' && word[1] != 'b') return {};
    // Semitones from C4. "Bb2" gives 11 - 1 - 24 = -14, which is 23 below A4 and so 116.5 Hz.
    const int semitone = int(step) + (word[1] == '#') - (word[1] == 'b') + 12 * (word.back() - '4');
    return 440 * std::exp2(float(semitone - 9) / 12);
}

/// One rendering in progress: the state that all of its steps share.
class Renderer {
public:
    Renderer(const Synthesizer& synthesizer, const Take& take)
        : synthesizer(synthesizer), dice(Seed(take.name)), take(take) {}

    Signal RenderPatch(const Patch& patch, const Words& arguments);
    Signal RenderSource(const Words& words);

    const Synthesizer& synthesizer;
    Dice dice;

private:
    // FNV-1a written out, because std::hash may differ between libraries and would then change the
    // sounds. The cast matters as char is signed on some platforms only.
    static uint32_t Seed(const std::string& name) {
        uint32_t hash = 2166136261u;
        for (char c : name) hash = (hash ^ uint8_t(c)) * 16777619u;
        return hash;
    }

    Words Expand(const std::string& step, const Bindings& bindings) const;
    void RunChain(const Chain& chain, const Bindings& bindings, Signal& signal, bool startsWithSource);

    const Take& take;
    int depth = 0;
};

/// The words after a step's name, read from left to right.
class Arguments {
public:
    Arguments(Renderer& renderer, const Words& words) : renderer(renderer), dice(renderer.dice), words(words) {}

    bool Done() const { return next >= words.size(); }

    const std::string& Word() {
        if (Done()) throw std::runtime_error(fmt::format("'{}' needs more values", words[0]));
        return words[next++];
    }
    // Takes the words unevaluated and marks them as read, so that Finish finds nothing left over.
    Words Rest() {
        const size_t first = std::exchange(next, words.size());
        return Words(words.begin() + ptrdiff_t(first), words.end());
    }
    float Number() { return Evaluate(Word()); }
    float Number(float fallback) { return Done() ? fallback : Number(); }
    float Time() {
        const float seconds = Number();
        // Asks what is allowed rather than what is not, so that "nan" fails too.
        if (seconds > 0 && seconds <= kLongestTime) return seconds;
        throw std::runtime_error(fmt::format("'{}' needs a time above 0 and up to {} s", words[0], kLongestTime));
    }
    Glide Curve() {
        Glide glide;
        for (const std::string& point : Split(Word(), '>')) glide.points.push_back(Evaluate(point));
        return glide;
    }
    void Finish() const {
        if (!Done()) throw std::runtime_error(fmt::format("'{}' has no use for '{}'", words[0], words[next]));
    }

    Renderer& renderer;
    Dice& dice;

private:
    /// A product of numbers, notes and random ranges: "0.5", "C5*2", "300~500*1.5".
    float Evaluate(const std::string& word) {
        float product = 1;
        for (const std::string& factor : Split(word, '*')) {
            const Words range = Split(factor, '~');
            const float low = Literal(range.front());
            // Only a range draws from the dice. "300~500*1.5" with a draw of 0.25 is 350 * 1.5 =
            // 525.
            product *= range.size() == 1 ? low : std::lerp(low, Literal(range.back()), dice.Unit());
        }
        return product;
    }

    static float Literal(const std::string& word) {
        if (const auto hertz = ParseNote(word)) return *hertz;
        float value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error == std::errc() && end == word.data() + word.size()) return value;
        throw std::runtime_error(fmt::format("'{}' is neither a number nor a note", word));
    }

    const Words& words;
    size_t next = 1;
};

// Values are read into locals in their written order, as a call's arguments have no order in C++.

template <Waveform waveform>
Signal Tone(Arguments& in) {
    const float seconds = in.Time();
    return Oscillator(waveform, seconds, in.Curve());
}

template <NoiseColor color>
Signal Hiss(Arguments& in) {
    return Noise(color, in.Time(), in.dice);
}

Signal Fm(Arguments& in) {
    const float seconds = in.Time();
    const Glide hertz = in.Curve();
    const float ratio = in.Number();
    return FrequencyModulation(seconds, hertz, ratio, in.Curve());
}

Signal Struck(Arguments& in) {
    const float seconds = in.Time();
    return Metal(seconds, in.Number(), in.dice);
}

Signal Ticks(Arguments& in) {
    const float seconds = in.Time();
    return Crackle(seconds, in.Curve(), in.dice);
}

Signal Engine(Arguments& in) {
    const float seconds = in.Time();
    const Glide rate = in.Curve();
    const int cylinders = int(in.Number());
    return Pistons(seconds, rate, cylinders, in.Number(), in.dice);
}

Signal Say(Arguments& in) {
    // A braced list is evaluated from left to right, unlike the arguments of a call, so the four
    // values can be read in place.
    const Speech speech{in.Word(), int(in.Number()), int(in.Number()), in.Word()};
    return in.renderer.synthesizer.speak(speech);
}

/// Plays a one-parameter patch once for each note; "-" is a rest.
Signal Notes(Arguments& in) {
    const std::string& patch = in.Word();
    const float interval = in.Time();
    Signal tune;
    for (float start = 0; !in.Done(); start += interval) {
        if (const std::string& note = in.Word(); note != "-") {
            // "notes bell 0.25 C4 - E4" starts bell at 0 s and 0.5 s. Notes ring on over later
            // ones, and rests at the end add no length.
            MixInto(tune, in.renderer.RenderSource({patch, note}), Samples(start));
        }
    }
    return tune;
}

/// Plays a source a number of times, unevenly spaced and unevenly loud.
Signal Scatter(Arguments& in) {
    const float seconds = in.Time();
    const int count = int(in.Number());
    // Kept as text, so each event evaluates its random ranges afresh.
    const Words source = in.Rest();
    Signal mix;
    for (int i = 0; i < count; ++i) {
        Signal event = in.renderer.RenderSource(source);
        Scale(event, 0.3f + 0.7f * in.dice.Unit());
        // Each event starts within the first 80% of its own slot: of 4 events in 2 s, the second
        // starts between 0.5 and 0.9 s.
        MixInto(mix, event, Samples(seconds * (float(i) + 0.8f * in.dice.Unit()) / float(count)));
    }
    return mix;
}

const std::map<std::string, Signal (*)(Arguments&)> kSources{
    {"sine", Tone<Waveform::Sine>},
    {"triangle", Tone<Waveform::Triangle>},
    {"saw", Tone<Waveform::Saw>},
    {"square", Tone<Waveform::Square>},
    {"noise", Hiss<NoiseColor::White>},
    {"pink", Hiss<NoiseColor::Pink>},
    {"brown", Hiss<NoiseColor::Brown>},
    {"fm", Fm},
    {"metal", Struck},
    {"crackle", Ticks},
    {"pistons", Engine},
    {"say", Say},
    {"notes", Notes},
    {"scatter", Scatter},
};

template <float Filter::Bands::*band>
void Pass(Signal& signal, Arguments& in) {
    const Glide hertz = in.Curve();
    Sweep(signal, band, hertz, in.Number(0.7f));
}

/// An effect with two plain values.
template <void (*effect)(Signal&, float, float)>
void Pair(Signal& signal, Arguments& in) {
    const float first = in.Time();
    effect(signal, first, in.Number());
}

/// An effect with a curve and a plain value.
template <void (*effect)(Signal&, const Glide&, float)>
void Swept(Signal& signal, Arguments& in) {
    const Glide curve = in.Curve();
    effect(signal, curve, in.Number());
}

// Each entry reads its values and changes the signal in place. RunChain then calls Finish, so a
// word that an entry does not read is an error, as in "reverse 2".
const std::map<std::string, void (*)(Signal&, Arguments&)> kEffects{
    {"attack", [](Signal& signal, Arguments& in) { Attack(signal, in.Time()); }},
    {"release", [](Signal& signal, Arguments& in) { Release(signal, in.Time()); }},
    {"decay", [](Signal& signal, Arguments& in) { Decay(signal, in.Number(1)); }},
    {"shape", [](Signal& signal, Arguments& in) { Shape(signal, in.Curve()); }},
    {"peak", [](Signal& signal, Arguments& in) { SetPeak(signal, in.Number()); }},
    {"drive", [](Signal& signal, Arguments& in) { Drive(signal, in.Number()); }},
    {"speed", [](Signal& signal, Arguments& in) { Speed(signal, in.Curve()); }},
    {"at", [](Signal& signal, Arguments& in) { signal.insert(signal.begin(), Samples(in.Time()), 0.f); }},
    {"reverse", [](Signal& signal, Arguments&) { std::ranges::reverse(signal); }},
    {"lowpass", Pass<&Filter::Bands::low>},
    {"bandpass", Pass<&Filter::Bands::band>},
    {"highpass", Pass<&Filter::Bands::high>},
    {"tremolo", Swept<Tremolo>},
    {"pipe", Swept<Pipe>},
    {"vibrato", Pair<Vibrato>},
    {"echo", Pair<Echo>},
    {"reverb", Pair<Reverb>},
    {"flutter",
     [](Signal& signal, Arguments& in) {
         const float hertz = in.Number();
         Flutter(signal, hertz, in.Number(), in.dice);
     }},
    {"boost",
     [](Signal& signal, Arguments& in) {
         const Glide hertz = in.Curve();
         const float resonance = in.Number();
         Boost(signal, hertz, resonance, in.Number());
     }},
    {"repeat",
     [](Signal& signal, Arguments& in) {
         const int count = int(in.Number());
         const float interval = in.Time();
         Repeat(signal, count, interval, in.Number(1));
     }},
};

/// Splits a step into words, with this take's variant picked and the parameters filled in.
Words Renderer::Expand(const std::string& step, const Bindings& bindings) const {
    Words words;
    std::istringstream stream(step);
    // Quotes keep spaces inside one word, but not '|', at which RunChain has already split the
    // chain.
    for (std::string written; stream >> std::quoted(written);) {
        const Words choices = Split(written, '/');
        // "C4/E4/G4" gives E4 for variant 4, as 4 % 3 = 1. Words choose independently, so lists of
        // two and three make six combinations.
        std::string word = choices[size_t(take.variant) % choices.size()];
        // Only letters belong to a name, so with time bound to 0.5 "$time*2" becomes "0.5*2".
        // Inserted values were expanded by the calling chain and hold no '$', so the search comes
        // to an end.
        for (size_t start = word.find('$'); start != std::string::npos; start = word.find('$', start)) {
            size_t end = start + 1;
            while (end < word.size() && std::isalpha(word[end])) ++end;
            const auto binding = bindings.find(word.substr(start + 1, end - start - 1));
            if (binding == bindings.end()) throw std::runtime_error(fmt::format("unknown parameter in '{}'", written));
            word.replace(start, end - start, binding->second);
        }
        words.push_back(word);
    }
    return words;
}

Signal Renderer::RenderSource(const Words& words) {
    if (words.empty()) throw std::runtime_error("a source is missing");
    Arguments arguments(*this, words);
    // Built-in sources come first, so a patch of the same name is never played.
    if (const auto source = kSources.find(words[0]); source != kSources.end()) {
        Signal signal = source->second(arguments);
        arguments.Finish();
        return signal;
    }
    const auto patch = synthesizer.patches.find(words[0]);
    if (patch == synthesizer.patches.end()) throw std::runtime_error(fmt::format("unknown source '{}'", words[0]));
    if (const size_t count = patch->second.parameters.size(); count != words.size() - 1) {
        throw std::runtime_error(fmt::format("'{}' takes {} values", words[0], count));
    }
    // Stops patches that lead back to themselves from recursing without end. An exception skips
    // the decrement, but it also ends the whole rendering.
    if (++depth > kDeepestNesting) throw std::runtime_error(fmt::format("'{}' uses itself", words[0]));
    // Arguments stay text until a step reads them, so a range passed in is drawn anew at each use
    // of the parameter.
    Signal signal = RenderPatch(patch->second, arguments.Rest());
    --depth;
    return signal;
}

void Renderer::RunChain(const Chain& chain, const Bindings& bindings, Signal& signal, bool startsWithSource) try {
    for (const std::string& step : Split(chain.text, '|')) {
        const Words words = Expand(step, bindings);
        // True only for the first step of a layer. Later empty steps are skipped, so an empty
        // master chain leaves the mix as it is.
        if (std::exchange(startsWithSource, false)) {
            signal = RenderSource(words);
        } else if (!words.empty()) {
            const auto effect = kEffects.find(words[0]);
            if (effect == kEffects.end()) throw std::runtime_error(fmt::format("unknown effect '{}'", words[0]));
            Arguments arguments(*this, words);
            effect->second(signal, arguments);
            arguments.Finish();
        }
    }
    // Checked before the layer is mixed, as one infinite or undefined sample would spoil the sum.
    if (!std::ranges::all_of(signal, [](float sample) { return std::isfinite(sample); })) {
        throw std::runtime_error("the sound grows without bound");
    }
} catch (const ChainError&) {
    // An inner chain has already named its own line, which is closer to the mistake than this one.
    throw;
} catch (const std::runtime_error& error) {
    throw ChainError(chain.line, error.what());
}

Signal Renderer::RenderPatch(const Patch& patch, const Words& arguments) {
    // Bindings start afresh for each patch, so it sees its own parameters and `loop`, not those of
    // its caller. A parameter called loop replaces the default.
    Bindings bindings{{"loop", fmt::to_string(take.loopLength)}};
    for (size_t i = 0; i < arguments.size(); ++i) bindings[patch.parameters[i]] = arguments[i];

    Signal mix;
    for (const Chain& chain : patch.layers) {
        Signal layer;
        RunChain(chain, bindings, layer, true);
        MixInto(mix, layer);
    }
    RunChain(patch.master, bindings, mix, false);
    return mix;
}

}  // namespace

Signal Synthesizer::Render(const Patch& patch, const Take& take) const {
    // A new Renderer restarts the dice from the take's name, so the draws do not depend on earlier
    // renderings.
    return Renderer(*this, take).RenderPatch(patch, {});
}

}  // namespace palisk::sound
