#pragma once

#include "framework/managers/Manager.h"
#include "framework/utils/HelperClasses.h"
#include "kart/items/ItemScript.h"

namespace palisk {

/// Draws the items that karts are handed: the leader gets things to drop, those behind get things that catch up.
/// Its object is the parent of what items leave on the road.
class Items : public Manager<Items> {
public:
    using Types = ItemTypes;
    using Kinds = std::vector<Types>;

    /// Any one of the kinds of that place, from 1. Places past the table draw as its last.
    static ItemData GetRandomItemData(int aRacePosition);

    /// Leaves an object with a body in the race, with a hop of a metre.
    static void Toss(Ref<SceneObject> object, Vec3 position);

    static const std::vector<Kinds>& ItemsPerPosition() { return Ensure().itemsPerPosition; }
    /// A row for each place. The draw does not weigh by them.
    static const std::vector<HelperClasses::FloatWrapper>& ItemPercentages() { return Ensure().itemPercentages; }

    Kinds availableItems;  // those that some place can draw

private:
    void OnManagerCreate() override;

    std::vector<Kinds> itemsPerPosition;
    std::vector<HelperClasses::FloatWrapper> itemPercentages;
};

}  // namespace palisk
