#include "combat/projectiles/kinds/PlainProjectiles.h"

namespace palisk {

/// A bullet that passes through the ground, plain scenery and other enemies, so that cover never spoils their aim.
class EnemyBulletScript : public BulletScript {
public:
    void Initialize(ProjectileData aProjectileData) override {
        BulletScript::Initialize(std::move(aProjectileData));
        layerMask &= ~Layers::Bit(Layers::kDefault);
    }
};
REGISTER_CLASS(EnemyBulletScript, BulletScript);

}  // namespace palisk
