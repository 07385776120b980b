/*
 * Lends clones of one scratch template from a pool and checks what state they come back in, when
 * they may be lent again and what is left after a failure. Returns take effect over frames, so the
 * cases run frames between giving back and taking.
 */
#include "ScratchResources.h"
#include "framework/resources/Loader.h"
#include "framework/resources/PoolData.h"
#include "framework/resources/Pools.h"

namespace palisk::test {
namespace {

class AddedByUser : public Component {};

class PoolsTest : public testing::Test {
protected:
    void SetUp() override {
        MountScratchResources();
        // The template calls itself "Other", but a clone has to carry the name it was asked for
        // by, since that name is what returns it to its pool.
        WriteResource("Prefabs/Shots/Shot.json", R"({"name": "Other", "components": ["MeshRenderer"]})");
    }
    static Ref<SceneObject> Take() { return Pools::GetObjectFromPool("Shots/", "Shot", true); }
};

TEST_F(PoolsTest, AReturnedCloneIsStrippedAndLentAgainOnceFromTheNextFrame) {
    const Ref<SceneObject> first = Take();
    Take();
    first->AddComponent<AddedByUser>();
    first->SetLayer(9);
    Pools::ReturnObjectToPool(first->name, first);
    // Returned twice, and below once more when it is already back: a double entry would lend the
    // same clone to two users.
    Pools::ReturnObjectToPool(first->name, first);
    EXPECT_NE(Take(), first);

    RunFrames(2);
    Pools::ReturnObjectToPool(first->name, first);
    RunFrames(1);
    EXPECT_EQ(Take(), first);
    EXPECT_NE(Take(), first);
    EXPECT_TRUE(first->IsActive() && !first->Parent());
    // The template's MeshRenderer is the one that stays.
    EXPECT_EQ(first->GetComponents().size(), 1u);
    EXPECT_EQ(first->Layer(), 0);
}

TEST_F(PoolsTest, AFixedPoolTakesBackItsOldestLivingClone) {
    Pools::CreatePool("Shots/", "Shot", 2);
    const Ref<SceneObject> lent[] = {Take(), Take(), Take()};
    // With the oldest gone, lent[1] is the next to be taken back, though it is still lent out, and
    // it loses what its user added.
    lent[0]->DestroyNow();
    lent[1]->AddComponent<AddedByUser>();
    EXPECT_EQ(Take(), lent[1]);
    EXPECT_FALSE(lent[1]->GetComponent<AddedByUser>());

    Pools::Reset();
    RunFrames(1);
    EXPECT_FALSE(lent[1] || lent[2] || Pools::DoesPoolExist("Shot"));
}

TEST_F(PoolsTest, WhatHasNoTemplateOrNoPoolLeavesNothingBehind) {
    EXPECT_FALSE(Pools::GetObjectFromPool("Shots/", "Missing", true));
    EXPECT_EQ(Pools::ParentObject()->ChildCount(), 0);

    const Ref<SceneObject> loose = Loader::LoadTemplate("Shots/Shot");
    EXPECT_EQ(loose->name, "Shot");
    // No pool of that name exists here, so the returned object is destroyed.
    Pools::ReturnObjectToPool("Shot", loose);
    RunFrames(1);
    EXPECT_FALSE(loose);
}

}  // namespace
}  // namespace palisk::test
