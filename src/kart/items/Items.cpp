/*
 * Fills the tables of what each race place can draw when the manager is created, and answers draws
 * from them. A draw turns the place into a row, picks one of the row's kinds and fetches the
 * record filed under that kind's name. Toss hangs an object under the manager's own object, so it
 * does not depend on the kart or item that made it.
 */
#include "kart/items/Items.h"

#include "engine/physics/Physics.h"
#include "framework/database/GameData.h"
#include "framework/utils/MathUtils.h"

namespace palisk {

REGISTER_MANAGER(Items);

void Items::OnManagerCreate() {
    using enum ItemTypes;
    availableItems = {Nitro, WaterBalloon, OilSpil, Horn, Rocket, Tornado, Hammer, Block, HomingBomb, Shield};
    // Places eight to ten share this row, which leaves out OilSpil, Tornado, Hammer and Block.
    const Kinds stragglers = {Nitro, WaterBalloon, Horn, Rocket, HomingBomb, Shield};
    itemsPerPosition = {
        {WaterBalloon, OilSpil, Rocket, Tornado, Block},
        {Nitro, WaterBalloon, OilSpil, Rocket, Tornado, Hammer, Block},
        {Nitro, WaterBalloon, OilSpil, Rocket, Tornado, Hammer, Block, Shield},
        {Nitro, WaterBalloon, OilSpil, Rocket, Tornado, Hammer, Block, HomingBomb, Shield},
        availableItems,
        {Nitro, WaterBalloon, Horn, Rocket, Tornado, Hammer, Block, HomingBomb, Shield},
        {Nitro, WaterBalloon, Horn, Rocket, Hammer, Block, HomingBomb, Shield},
        stragglers,
        stragglers,
        stragglers,
    };
    itemPercentages = {
        {{0.02f, 0.3f, 0.1f, 0.02f, 0.3f}}, {{0.05f, 0.3f, 0.15f, 0.05f, 0.2f}}, {{0.1f, 0.3f, 0.1f, 0.1f, 0.3f}},
        {{0.1f, 0.3f, 0.1f, 0.2f, 0.3f}},   {{0.2f, 0.4f, 0.1f, 0.3f, 0.4f}},    {{0.2f, 0.4f, 0.1f, 0.4f, 0.45f}},
        {{0.3f, 0.4f, 0.05f, 0.5f, 0.4f}},  {{0.5f, 0.2f, 0, 0.6f, 0.3f}},       {{0.5f, 0.2f, 0, 0.6f, 0.4f}},
        {{0.5f, 0.2f, 0, 0.6f, 0.4f}},
    };
}

ItemData Items::GetRandomItemData(int aRacePosition) {
    const std::vector<Kinds>& table = ItemsPerPosition();
    // Places count from 1 and rows from 0. With ten rows, place 0 is held to 1 and reads row 0,
    // while place 14 is held to 10 and reads row 9.
    const Kinds& kinds = table[Clamp(aRacePosition, 1, int(table.size())) - 1];
    return GameData::Get<ItemData>(ToString(kinds[Random::Range(0, int(kinds.size()))]));
}

void Items::Toss(Ref<SceneObject> object, Vec3 position) {
    object->SetPosition(position);
    object->SetParent(Ensure().Object());
    // Gravity points down, so its y is negated to give the jump formula a positive pull.
    object->GetComponent<RigidBody>()->SetVelocity(kUp * MathUtils::CalculateJumpSpeed(1, -Physics::Gravity().y));
}

}  // namespace palisk
