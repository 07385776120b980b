#pragma once

#include "combat/damage/GrowingSphere.h"
#include "engine/physics/RigidBody.h"

namespace palisk {

/// One blast. It frees and pushes each moving body in its reach once, then removes its own object.
class BlastScript : public Component {
public:
    void Initialize(BlastData data);

    BlastData blastData;
    std::vector<Ref<RigidBody>> blastedList;

private:
    void OnFrame() override;
    void OnDestroy() override;
};

/// The physical side of an explosion.
class Blast {
public:
    /// From the named record of the effects table.
    static Ref<BlastScript> Create(Vec3 position, Ref<SceneObject> sender, std::string_view type,
                                   std::vector<Ref<SceneObject>> exclude = {});
    static Ref<BlastScript> Create(BlastData blastData);

    static void RegisterBlast(Ref<BlastScript> blast) { allBlastScripts.push_back(blast); }
    static void DeRegisterBlast(Ref<BlastScript> blast) { std::erase(allBlastScripts, blast); }

    static inline std::vector<Ref<BlastScript>> allBlastScripts;
};

}  // namespace palisk
