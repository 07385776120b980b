// The items that put an obstacle into the race.
#include "combat/effects/Decals.h"
#include "framework/resources/Loader.h"
#include "kart/items/ItemScript.h"
#include "kart/items/objects/BlockScript.h"
#include "kart/items/objects/HammerScript.h"
#include "kart/items/objects/TornadoScript.h"
#include "kart/penalties/Zones.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

namespace {

// The template brings no script of its own for this: it is added here and told its owner at once.
// If the template does not load, nothing appears, yet Use still spends the use.
template <class Script>
void Summon(std::string_view path, Ref<VehicleScript> owner) {
    if (const Ref<SceneObject> object = Loader::LoadTemplate(path)) object->AddComponent<Script>()->Initialize(owner);
}

// Builds a hit by hand instead of probing the road: the point is the kart's own position and the
// normal its up axis, so the puddle takes on the kart's tilt.
void Spill(std::string_view decal, Ref<VehicleScript> owner) {
    HitData below = HitData::At(owner->Object()->Position());
    below.result = true;
    below.normal = owner->Object()->Up();
    const Ref<SceneObject> puddle = Decals::Create(decal, below);
    if (puddle) puddle->GetComponent<VehiclePenalizerScript>()->SetOwner(owner, false);
}

}  // namespace

class HoneySplatItemScript : public ItemScript {
    void Act() override { Spill("HoneySplat", vehicleScript); }
};
REGISTER_CLASS(HoneySplatItemScript, ItemScript);

class OilSpilItemScript : public ItemScript {
    void Act() override {
        // The upper end of the range is left out, so this plays one of WaterSplash1 to
        // WaterSplash4.
        PlayNearby(fmt::format("Effects/WaterSplash{}", Random::Range(1, 5)), Object(), 0.7f);
        Spill("OilSpil", vehicleScript);
    }
};
REGISTER_CLASS(OilSpilItemScript, ItemScript);

class TornadoItemScript : public ItemScript {
    void Act() override { Summon<TornadoScript>("Items/Tornado_Prefab", vehicleScript); }
};
REGISTER_CLASS(TornadoItemScript, ItemScript);

// The hammer is an object of its own that mounts itself on the kart, so it swings on after the
// item has gone with its last use.
class HammerItemScript : public ItemScript {
    void Act() override { Summon<HammerScript>("Items/Hammer_Prefab", vehicleScript); }
};
REGISTER_CLASS(HammerItemScript, ItemScript);

// One use makes two objects. Both start the same distance behind the kart, the helper higher up,
// so that it comes down on the block.
class BlockItemScript : public ItemScript {
    void Act() override {
        PlayNearby("Effects/BlockThrow", Object());
        Summon<BlockScript>("Items/Block_Prefab", vehicleScript);
        Summon<BlockCollisionHelperScript>("Items/BlockCollisionHelper_Prefab", vehicleScript);
    }
};
REGISTER_CLASS(BlockItemScript, ItemScript);

}  // namespace palisk
