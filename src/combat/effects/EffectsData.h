// The records that describe explosions, impacts and decals. A name of "None" switches its step off.
#pragma once

#include "camera_audio/audio/AudioCueData.h"
#include "camera_audio/cameras/CameraShakeData.h"
#include "combat/damage/GrowingSphere.h"
#include "framework/database/GameDataObject.h"

namespace palisk {

struct ExplosionData {
    enum class AudioTypes { Clip, Cue };

    std::string name = "None";
    std::string prefab = "None";  // in "Effects/Explosions/", with its "_Prefab"
    std::string decal = "None";
    float scale = 1;
    float speedMultiplier = 1;  // of its particles
    float strength = 1;
    float range = 10;    // metres within which it is heard
    bool lookAt = true;  // turns its z axis along the given direction
    bool parentToTarget = true;
    AudioTypes audioType = AudioTypes::Clip;
    std::shared_ptr<SoundClip> clip;  // also stands in for a missing cue
    std::shared_ptr<AudioCueData> cue;
    std::string sound = "None";
    bool hasShake = true;
    CameraShakeData shakeData;
    float shake = 0;
    bool hasBlast = false;
    BlastData blastData;
};
REFLECT_ENUM(ExplosionData::AudioTypes, Clip, Cue);
REFLECT(ExplosionData, name, prefab, decal, scale, speedMultiplier, strength, range, lookAt, parentToTarget, audioType,
        clip, cue, sound, hasShake, shakeData, shake, hasBlast, blastData);

struct ImpactData {
    std::string name;
    std::string prefab = "None";  // in "Effects/Impacts/"
    std::string decal = "None";
    std::string sound = "None";  // "Effects/Hit_3" means one of "Effects/Hit1" to "Effects/Hit3"
    float scaleMultiplier = 1;
    bool lookAt = false;  // turns its z axis along the surface normal
    bool parentToTarget = true;
};
REFLECT(ImpactData, name, prefab, decal, sound, scaleMultiplier, lookAt, parentToTarget);

/// Decals are looked up in the game database's list `decalData`.
struct DecalData {
    std::string name;
    std::string prefab;  // in "Effects/Decals/", without its "_Prefab"
    float scale = 0;     // metres across
    float lifeTime = 3;  // seconds
    bool animateIn = false;
    float animationInDuration = 0.2f;  // seconds
    float animatetime = 0;             // seconds of growth so far
    Curve curve;                       // size over the growth; without keys, even
    bool fadeOut = false;              // on mobile platforms only
    float fadeDelay = 0;               // seconds
    float fadeDuration = 0;            // seconds left
    float sourceFadeDuration = 0;

    void Initialize() { sourceFadeDuration = fadeDuration; }
};
REFLECT(DecalData, name, prefab, scale, lifeTime, animateIn, animationInDuration, animatetime, curve, fadeOut,
        fadeDelay, fadeDuration, sourceFadeDuration);

/// The resource "EffectsData" with the files in the folder of that name.
class EffectsData : public GameDataObject {
public:
    std::vector<ImpactData> impacts;
    std::vector<ExplosionData> explosions;
    std::vector<BlastData> blasts;
    std::vector<DecalData> decals;
};

}  // namespace palisk
