/*
 * Plays effects and music through three mixer groups, each wrapped in a Bus that works on Audio's
 * static state. Flat sounds become sources on the one audio object, where they are found again by
 * clip name. A 3D effect pairs a pooled source with a virtual source on its emitter, and the two
 * are returned together as an SFX3D. A scene's own music and ambience are tracked apart from
 * these, in sceneMusic and sceneAmbient. Initialize has to run first, since it makes the audio
 * object and fills in the groups.
 */
#include "camera_audio/audio/Audio.h"

#include "camera_audio/audio/AudioPositionScript.h"
#include "camera_audio/audio/FadeAudio.h"
#include "engine/assets/Resources.h"
#include "engine/audio/SoundListener.h"
#include "framework/debug/Debug.h"
#include "framework/extensions/ListExtensions.h"
#include "framework/resources/Loader.h"
#include "framework/resources/Pools.h"
#include "framework/settings/Settings.h"

namespace palisk {
namespace {

constexpr std::string_view kEffectFolder = "Audio/SFX/";
constexpr std::string_view kMusicFolder = "Audio/Music/";
constexpr std::string_view kEffectSuffix = "_SFX";
constexpr std::string_view kMusicSuffix = "_MSC";

// When voices run out, the world's sounds give way to these.
constexpr int kBackgroundPriority = 0;
constexpr int kInterfacePriority = 64;

/// One mixer group with its share of the manager's state.
struct Bus {
    // Serves both as the group that Initialize looks up in the mixer and as the word in the log.
    const char* name;
    const char* parameter;
    // These references point at Audio's static members, so a Bus owns no state and a const Bus can
    // still change them.
    std::shared_ptr<MixerGroup>& group;
    bool& muted;
    float& storedVolume;

    void SetVolume(float decibels) const {
        if (!Audio::defaultMixer) return;
        // While muted, the new volume is only kept for later; writing it to the mixer would make
        // the group audible again.
        if (muted) {
            storedVolume = decibels;
        } else {
            Audio::defaultMixer->SetParameter(parameter, decibels);
        }
    }

    void Mute(bool state) const {
        if (Audio::log) Debug::Log(fmt::format("[Audio] Mute{}(). Mute was: {}", name, state ? "True" : "False"));
        // A repeated mute has to stop here, or the silent level would be stored as the volume to
        // return to. Example: at -6, Mute(true) stores -6; SetVolume(-3) then replaces it;
        // Mute(false) writes -3 to the mixer.
        if (!Audio::defaultMixer || state == muted) return;
        // A parameter that the mixer does not have counts as 0 decibels.
        if (state) storedVolume = Audio::defaultMixer->Parameter(parameter).value_or(0);
        Audio::defaultMixer->SetParameter(parameter, state ? kSilentDecibels : storedVolume);
        muted = state;
    }

    void Pause(bool state) const {
        // Searches the scene and not just the audio object, because scene music plays on an object
        // of its own but shares the music group.
        for (const Ref<SoundSource>& source : SceneObject::FindComponentsInScene<SoundSource>()) {
            if (source->group == group) state ? source->Pause() : source->Resume();
        }
    }
};

// The names have to match the mixer asset: Initialize throws for a group that it does not find.
const Bus kEffects{"SFX", "SFXVolume", Audio::sfxGroup, Audio::sfxMuted, Audio::storedSFXVolume};
const Bus kEffects3D{"SFX3D", "SFX3DVolume", Audio::sfx3DGroup, Audio::sfx3DMuted, Audio::storedSFX3DVolume};
const Bus kMusic{"Music", "MusicVolume", Audio::musicGroup, Audio::musicMuted, Audio::storedMusicVolume};

/// A name that holds `complete` takes no suffix.
std::shared_ptr<SoundClip> LoadClip(std::string_view operation, std::string_view folder, std::string_view name,
                                    std::string_view suffix, std::string_view complete = {}) {
    // An empty `complete` needs its own test, since find reports an empty string as present in any
    // name. With "_Jingle", the name "Win_Jingle" loads "Audio/SFX/Win_Jingle", while "Win" loads
    // "Audio/SFX/Win_SFX".
    const bool bare = !complete.empty() && name.find(complete) != std::string_view::npos;
    auto clip = Resources::Load<SoundClip>(fmt::format("{}{}{}", folder, name, bare ? "" : suffix));
    if (!clip) Debug::Log(fmt::format("[Audio] {}(). No such clip. Name was: {}{}", operation, name, suffix));
    return clip;
}

/// Any count but 0 sets the loop switch; a count of 0 or more also ends the source after that many passes.
bool Repeats(int loop) { return loop != 0; }
// A count of 0 still lasts for one pass: a clip of 2 s gives 2 s for 0 or 1, and 6 s for 3.
float CountedLength(const SoundClip& clip, int loop) { return clip.Length() * float(std::max(1, loop)); }

bool Refuses2D() { return Audio::debugNoAudio || Settings::audio.Mute; }

// Empty before Initialize. The list is returned by value, so callers may destroy sources while
// they walk it.
Audio::Sources FlatSources() { return Audio::audio ? Audio::audio->GetComponents<SoundSource>() : Audio::Sources(); }

Ref<SoundSource> AddFlatSource(const Bus& bus, std::shared_ptr<SoundClip> clip, float volume) {
    if (!clip || !Audio::audio) return {};
    const Ref<SoundSource> source = Audio::audio->AddComponent<SoundSource>();
    source->group = bus.group;
    // Compares addresses, so music has to be passed as kMusic itself; a copy of it would get the
    // interface priority.
    source->priority = &bus == &kMusic ? kBackgroundPriority : kInterfacePriority;
    source->clip = std::move(clip);
    source->volume = volume;
    return source;
}

// The source is taken by value because the coroutine goes on after the caller's arguments are
// gone.
Routine DestroyAfter(Ref<SoundSource> source, float realSeconds) {
    co_await RealSeconds(realSeconds);
    source->DestroyComponent();
}

Ref<SoundSource> PlayFlat(const Bus& bus, std::shared_ptr<SoundClip> clip, float volume, int loop) {
    const Ref<SoundSource> source = AddFlatSource(bus, std::move(clip), volume);
    if (!source) return {};
    source->loop = Repeats(loop);
    // Reads the clip from the source, since `clip` has been moved from. A clip of 4 s with a count
    // of 2 loops and is destroyed after 8 s; with -1 it loops with no timer, until someone stops
    // it.
    if (loop >= 0) source->Run(DestroyAfter(source, CountedLength(*source->clip, loop)));
    source->Play();
    return source;
}

/// A pooled real source under "_Audio" and its virtual source on the emitter, not yet initialised.
Audio::SFX3D Prepare3D(std::shared_ptr<SoundClip> clip, Ref<SceneObject> emitter, float volume, int loop,
                       float minDistance, float maxDistance) {
    // Tested before the pool is asked, so that a refused call takes no object out of it.
    if (Audio::debugNoAudio || !clip || !emitter) return {};
    const Ref<SceneObject> object = Pools::GetObjectFromPool("Audio/", VirtualAudioReference::kPoolName, true);
    if (!object) return {};
    object->name = clip->AssetName();
    object->SetParent(Audio::audio);

    const Ref<SoundSource> source = object->AddComponent<SoundSource>();
    // No priority is set here, unlike for flat sounds and ambience, so the source keeps its
    // default.
    source->group = Audio::sfx3DGroup;
    source->clip = std::move(clip);
    source->volume = volume;
    source->loop = loop != 0;
    source->spatialBlend = 1;
    source->rolloffMode = RolloffMode::Linear;
    source->minDistance = minDistance;
    source->maxDistance = maxDistance;

    // The pooled object brings its own VirtualAudioReference. It is used below without a test for
    // null, so the pool's template must carry one.
    const Audio::SFX3D effect{emitter->AddComponent<VirtualAudioSource_ClosestListenerOnly>(),
                              object->GetComponent<VirtualAudioReference>()};
    effect.audioSource->source = source;
    effect.reference->Link(effect.audioSource);
    return effect;
}

/// Leaves a virtual source where the ambience stood and moves the real one to the listener.
void StartAmbience(Ref<SoundSource> ambient) {
    const Ref<SceneObject> object = ambient->Object();
    // Without the template nothing has been changed yet, and the ambience is simply not started.
    const Ref<SceneObject> standIn = Loader::LoadTemplate(fmt::format("Audio/{}", VirtualAudioReference::kPoolName));
    if (!standIn) return;
    standIn->name = object->name;
    // The parent comes first, so that the copied local scale means the same on both objects. All
    // of this has to happen before the original is moved below, while it still stands at its
    // authored place.
    standIn->SetParent(object->Parent());
    standIn->SetPose(object->Position(), object->Rotation());
    standIn->SetLocalScale(object->LocalScale());

    object->SetParent(Audio::audio);
    object->SetLocalPose(kZero, kNoRotation);
    object->SetLocalScale(kOne);
    ambient->group = Audio::sfx3DGroup;
    ambient->priority = kBackgroundPriority;

    const auto virtualSource = standIn->AddComponent<VirtualAudioSource_ClosestListenerOnly>();
    virtualSource->source = ambient;
    virtualSource->force3DSoundOnStartup = false;  // the authored blend stays
    virtualSource->loopCoroutine = virtualSource->playOnEnable = true;
    virtualSource->Initialize();

    const auto reference = object->AddComponent<VirtualAudioReference>();
    // This object comes from the scene and not from Pools.
    reference->pooled = false;
    reference->Link(virtualSource);
    Audio::sceneAmbient = ambient;
}

}  // namespace

// Does nothing for an empty effect, or for one whose reference now names another virtual source.
void Audio::SFX3D::Destroy() const {
    // The pooled object may be serving another effect by now.
    if (audioSource && reference && reference->virtualAudioSource == audioSource) reference->Destroy();
}

void Audio::Initialize() {
    // An "_Audio" object that the scene already has is used in place of a new one.
    audio = SceneObject::FindInScene("_Audio");
    if (!audio) audio = SceneObject::Create("_Audio");
    listener = audio->GetOrAddComponent<SoundListener>();
    audioPositionScript = audio->AddComponent<AudioPositionScript>();

    defaultMixer = Resources::Load<SoundMixer>(kMixerPath);
    for (const Bus* bus : {&kEffects, &kEffects3D, &kMusic}) {
        // Writes through the Bus into Audio::sfxGroup, sfx3DGroup and musicGroup. A mixer that
        // failed to load leaves the group null, so the throw below covers both failures.
        bus->group = defaultMixer ? defaultMixer->FindGroup(bus->name) : nullptr;
        if (!bus->group) throw std::runtime_error(fmt::format("{} has no group {}", kMixerPath, bus->name));
    }
    audio->KeepAcrossScenes();
    ResetSceneAudio();
    Debug::Log("[Audio] Available...");
}

// Needs Initialize to have run, as the script is used without a test.
void Audio::SetTarget(Ref<SceneObject> target) { audioPositionScript->target = target; }

void Audio::MusicVolume(float decibels) { kMusic.SetVolume(decibels); }
void Audio::SFXVolume(float decibels) { kEffects.SetVolume(decibels); }

// Only this method sets allMuted here; muting the groups one by one leaves it as it was.
void Audio::MuteAll(bool state) {
    allMuted = state;
    MuteSFX(state);
    MuteSFX3D(state);
    MuteMusic(state);
}

void Audio::MuteSFX(bool state) { kEffects.Mute(state); }
void Audio::MuteSFX3D(bool state) { kEffects3D.Mute(state); }
void Audio::MuteMusic(bool state) { kMusic.Mute(state); }

void Audio::PauseAll(bool state) {
    PauseSFX(state);
    PauseMusic(state);
}

void Audio::PauseSFX(bool state) { kEffects.Pause(state); }
void Audio::PauseMusic(bool state) { kMusic.Pause(state); }

void Audio::StopAll() {
    StopAllSFX();
    StopAllMusic();
}

// Reaches flat effects only. A 3D effect plays on its own pooled object and is ended through
// SFX3D::Destroy or its timer.
void Audio::StopAllSFX() {
    for (const Ref<SoundSource>& source : FlatSources()) {
        if (source->group == sfxGroup) source->DestroyComponent();
    }
}

void Audio::StopAllMusic() {
    // At once, so that IsMusicPlaying is false for whoever starts the next piece in this frame.
    for (const Ref<SoundSource>& source : FlatSources()) {
        if (source->group == musicGroup) source->DestroyComponentNow();
    }
}

void Audio::StopSFX(std::string_view name) {
    for (const auto& source : FindAudioSource(fmt::format("{}{}", name, kEffectSuffix))) source->DestroyComponent();
}

// Uses the deferred destruction, unlike StopAllMusic, so IsMusicPlaying may still find the piece
// in the same frame.
void Audio::StopMusic(std::string_view name) {
    for (const auto& source : FindAudioSource(fmt::format("{}{}", name, kMusicSuffix))) source->DestroyComponent();
}

Ref<SoundSource> Audio::PlaySFX(std::string_view name, float volume, int loop) {
    // Asked before the clip is loaded, so that a muted game loads nothing. The overload below asks
    // again for callers that bring their own clip, such as PlayCue.
    if (Refuses2D()) return {};
    return PlaySFX(LoadClip("PlaySFX", kEffectFolder, name, kEffectSuffix, "_Jingle"), volume, loop);
}

Ref<SoundSource> Audio::PlaySFX(std::shared_ptr<SoundClip> clip, float volume, int loop) {
    return Refuses2D() ? nullptr : PlayFlat(kEffects, std::move(clip), volume, loop);
}

// The source is neither started nor put on a timer: playing it and destroying it are up to the
// caller.
Ref<SoundSource> Audio::GetSFX(std::string_view name) {
    return debugNoAudio ? nullptr : AddFlatSource(kEffects, LoadClip("PlaySFX", kEffectFolder, name, kEffectSuffix), 1);
}

Audio::Sources Audio::PlayCue(const std::shared_ptr<AudioCueData>& cue, float volume, int loop) {
    if (!cue) return {};
    Sources started;
    // A copy, because shuffling and erasing would otherwise change the shared cue.
    std::vector<std::shared_ptr<SoundClip>> clips = cue->clips;
    if (cue->random) ListExtensions::Shuffle(clips);
    // The limit to the number of clips keeps the list from running empty when each pick is erased.
    // With 3 clips, an amount of 2 and no duplicates, the first pick is from 3 and the second from
    // 2; an amount of 5 plays 3.
    const int count = cue->random ? std::min(cue->randomAmount, int(clips.size())) : int(clips.size());
    for (int i = 0; i < count; ++i) {
        const int pick = cue->random ? Random::Range(0, int(clips.size())) : i;
        // A clip that is refused adds nothing but still uses up its turn, so fewer sources than
        // `count` may come back.
        if (const auto source = PlaySFX(clips[pick], volume, loop)) started.push_back(source);
        if (cue->random && !cue->allowDuplicates) clips.erase(clips.begin() + pick);
    }
    return started;
}

// One pass at full volume, with a minimum distance of 0.
Audio::SFX3D Audio::PlaySFX3D(std::string_view name, Ref<SceneObject> emitter, float maxDistance) {
    return PlaySFX3D(name, emitter, 1, 0, 0, maxDistance);
}

Audio::SFX3D Audio::PlaySFX3D(std::string_view name, Ref<SceneObject> emitter, float volume, int loop,
                              float maxDistance) {
    return PlaySFX3D(name, emitter, volume, loop, 0, maxDistance);
}

Audio::SFX3D Audio::PlaySFX3D(std::string_view name, Ref<SceneObject> emitter, float volume, int loop,
                              float minDistance, float maxDistance) {
    return PlaySFX3D(LoadClip("PlaySFX", kEffectFolder, name, kEffectSuffix), emitter, volume, loop, minDistance,
                     maxDistance);
}

Audio::SFX3D Audio::PlaySFX3D(std::shared_ptr<SoundClip> clip, Ref<SceneObject> emitter, float volume, int loop,
                              float minDistance, float maxDistance) {
    // The clip is copied and not moved, because its length is needed below. Prepare3D only asks
    // whether the count is 0, so the plain yes or no is enough for it.
    const SFX3D effect = Prepare3D(clip, emitter, volume, Repeats(loop), minDistance, maxDistance);
    if (!effect) return {};
    // Both switches are set before Initialize, in the same order as in StartAmbience.
    effect.audioSource->loopCoroutine = Repeats(loop);
    effect.audioSource->playOnEnable = true;
    effect.audioSource->Initialize();
    // A negative count sets no timer, so the caller has to keep the effect and call Destroy on it.
    if (loop >= 0) effect.reference->DestroyAfter(CountedLength(*clip, loop));
    return effect;
}

std::vector<Audio::SFX3D> Audio::PlayCue3D(const std::shared_ptr<AudioCueData>& cue, Ref<SceneObject> emitter,
                                           float volume, int loop, float minDistance, float maxDistance) {
    if (!cue) return {};
    std::vector<SFX3D> started;
    // Starts the clips in their stored order and leaves out those that PlaySFX3D refuses.
    for (const auto& clip : cue->clips) {
        if (const SFX3D effect = PlaySFX3D(clip, emitter, volume, loop, minDistance, maxDistance)) {
            started.push_back(effect);
        }
    }
    return started;
}

Audio::SFX3D Audio::GetSFX3D(std::string_view name, Ref<SceneObject> emitter, float maxDistance) {
    // The smaller of the two keeps the minimum distance from exceeding a short maximum.
    return GetSFX3D(name, emitter, 1, 0, std::min(defaultMinDistance, maxDistance), maxDistance);
}

// Prepares an effect but sets neither playOnEnable nor a timer, so the caller controls its start
// and its end. A name that already holds "_SFX" is taken as it is.
Audio::SFX3D Audio::GetSFX3D(std::string_view name, Ref<SceneObject> emitter, float volume, int loop, float minDistance,
                             float maxDistance) {
    if (debugNoAudio || !emitter) return {};
    const SFX3D effect = Prepare3D(LoadClip("GetSFX3D", kEffectFolder, name, kEffectSuffix, kEffectSuffix), emitter,
                                   volume, loop, minDistance, maxDistance);
    if (effect) effect.audioSource->Initialize();
    return effect;
}

Ref<SoundSource> Audio::PlayMusic(std::string_view name, float volume, int loop) {
    // The Mute setting is not asked here, only debugNoAudio; PlaySFX asks for both.
    if (debugNoAudio) return {};
    return PlayFlat(kMusic, LoadClip("PlayMusic", kMusicFolder, name, kMusicSuffix), volume, loop);
}

// Tells whether a source with this clip is on the audio object, not whether it is sounding: a
// paused piece counts, and scene music does not.
bool Audio::IsMusicPlaying(std::string_view name) {
    return !FindAudioSource(fmt::format("{}{}", name, kMusicSuffix)).empty();
}

void Audio::PlaySceneAudio(SceneAudio kind) {
    const Ref<SceneObject> holder = SceneObject::FindInScene("_SceneAudio");
    // A scene without the holder has no audio of its own, which is not an error.
    if (!holder) return;
    const auto sourceOn = [&](std::string_view child) { return holder->Require(child)->GetComponent<SoundSource>(); };
    // Ambient passes no music, Music passes no ambience, and any other kind passes both.
    ProcessScene(kind != SceneAudio::Ambient ? sourceOn("Music") : nullptr,
                 kind != SceneAudio::Music ? sourceOn("Ambient") : nullptr);
}

void Audio::ProcessScene(Ref<SoundSource> music, Ref<SoundSource> ambient) {
    if (music && music->clip) {
        if (sceneMusic && sceneMusic->IsPlaying()) return;
        music->group = musicGroup;
        music->priority = kBackgroundPriority;
        music->Play();
        sceneMusic = music;
    }
    // An ambience that is still playing is kept, and the new one is not started.
    if (ambient && ambient->clip && !(sceneAmbient && sceneAmbient->IsPlaying())) StartAmbience(ambient);
}

void Audio::ResetSceneAudio() {
    // Stops the sources without destroying them. Clearing the two references lets ProcessScene
    // start the next scene's audio.
    for (Ref<SoundSource>* source : {&sceneMusic, &sceneAmbient}) {
        if (*source) (*source)->Stop();
        *source = nullptr;
    }
}

// Wants the full asset name with its suffix, such as "Horn_SFX", where StopSFX takes only "Horn".
// Sources without a clip are dropped before their name is read.
Audio::Sources Audio::FindAudioSource(std::string_view clipName) {
    Sources found = FlatSources();
    std::erase_if(found,
                  [&](Ref<SoundSource> source) { return !source->clip || source->clip->AssetName() != clipName; });
    return found;
}

void Audio::FadeAudio(std::string_view clipName, FadeTypes type, float duration, float targetVolume) {
    FadeAudio(FindAudioSource(clipName), type, duration, targetVolume);
}

// A null source is fine, since the overload for lists passes over null entries.
void Audio::FadeAudio(Ref<SoundSource> source, FadeTypes type, float duration, float targetVolume) {
    FadeAudio(Sources{source}, type, duration, targetVolume);
}

void Audio::FadeAudio(const Sources& sources, FadeTypes type, float duration, float targetVolume) {
    if (debugNoAudio) return;
    for (const Ref<SoundSource>& source : sources) {
        // Each source gets a fader component of its own on the audio object. The name has to be
        // qualified, because inside Audio a plain FadeAudio means this method.
        if (source) audio->AddComponent<palisk::FadeAudio>()->Initialize(source, type, duration, targetVolume);
    }
}

}  // namespace palisk
