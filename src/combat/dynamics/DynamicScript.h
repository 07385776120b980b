#pragma once

#include "combat/dynamics/DynamicData.h"
#include "engine/physics/Contact.h"

namespace palisk {

/// Scenery that a DynamicData record has made physical. It keeps health but never dies by itself.
class DynamicScript : public Component, public IContactListener {
public:
    bool active = true;
    DynamicData data;

    Event<const Contact&> OnCollision;
    Event<DamageData&> OnDamage;
    Event<DamageData&> OnDie;

    /// From the record named like the object, which loses the digits at the end of its name.
    void Initialize();
    /// Sets up collider and body, puts the object on the dynamics layer and registers it.
    virtual void Initialize(DynamicData dynamicData);

    void OnContactBegin(const Contact& contact) override;
    virtual bool Damage(DamageData& damageData);
    virtual bool Die(DamageData& damageData);
    virtual void Respawn();
    virtual void Activate();
    virtual void Deactivate();
    virtual void Destroy();

    void UpdateBoundsCenter();

protected:
    void OnDestroy() override;
    /// Lets a StaticDynamic body move from now on.
    void Unfreeze();
};

}  // namespace palisk
