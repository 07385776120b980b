/*
 * Plays the posts through a phone's touches and buttons, or through mouse and keyboard, and checks
 * aiming, the scope, weapons and strikes. Frames must run after an input before its effect is read
 * from Post(), whose aim, current weapon and weapon list tell what came of it. A weapon given by
 * AddWeapon is not in hand at once, so several tests wait for allowWeaponSwitch before using it.
 */
#include "combat/projectiles/Projectiles.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "sniper/Battlefield.h"
#include "sniper/weapons/PaliskWeapons.h"

namespace palisk::test {

namespace {

using Posts = Battlefield;

// The frames between touch events let the move arrive as one of its own, and the ten after it let
// the aim catch up. Passing false for lift leaves the finger down.
void Drag(ScriptedPhone& phone, Vec2 by, bool lift = true) {
    phone.TouchStart({0.2f, 0.5f});
    RunFrames(2);
    phone.TouchMove(Vec2(0.2f, 0.5f) + by);
    RunFrames(10);
    if (lift) phone.TouchEnd();
    RunFrames(2);
}

}  // namespace

TEST_F(Posts, DragsAddUpBeyondADeadZoneAndStopAtTheEdge) {
    Begin();
    // Aim starts at 0.5 and carries over from row to row. A drag of 0.02 is ignored, 0.175 adds
    // 0.2, 0.7 would overshoot and stops at 1, and -0.175 takes 0.2 off. In the scope 0.525, three
    // times as long, adds just 0.15.
    const struct {
        bool scoped;
        float drag, aim;
    } steps[] = {
        {false, 0.02f, 0.5f}, {false, 0.175f, 0.7f}, {false, 0.7f, 1}, {false, -0.175f, 0.8f}, {true, 0.525f, 0.95f}};
    for (const auto& [scoped, drag, aim] : steps) {
        if (scoped) Tap("scope");
        Drag(phones[0], {drag, 0});
        EXPECT_NEAR(Post()->viewportPosition.x, aim, 1e-3f) << drag;
    }
}

TEST_F(Posts, TheScopeKeepsTheAimOnItsPointInAndOut) {
    Begin(2);
    Drag(phones[0], {0.15f, 0.1f});
    const Vec3 aimed = Post()->targetDirection;
    // The first pass goes in, to half of scopeFov, and the second comes back out to defaultFov.
    for (const float fov : {Post()->currentWeapon->scopeFov / 2, Post()->currentWeapon->defaultFov}) {
        Tap("scope", 0.3f);
        EXPECT_FLOAT_EQ(Post()->camera->fieldOfView, fov);
        EXPECT_LT(Angle(Post()->targetDirection, aimed), 0.1f) << fov;  // a sixtieth of the zoomed view
    }
}

TEST_F(Posts, EveryWeaponKillsReloadsAndLeavesNoSoundBehind) {
    Begin();
    std::vector<std::string> names;
    for (const auto kind : EnumValues<PaliskData::PrimaryWeapons>()) names.push_back(ToString(kind));
    for (const auto kind : EnumValues<PaliskData::SecondaryWeapons>()) names.push_back(ToString(kind));
    std::erase(names, "None");

    for (const std::string& name : names) {
        Post()->AddWeapon(name, true);
        ASSERT_TRUE(RunUntil([&] { return Post()->allowWeaponSwitch; }, 3)) << name;
        const auto weapon = Post()->currentWeapon;
        ASSERT_EQ(weapon->name, name);
        // With one round left, the shot that kills also empties the clip and starts the reload
        // checked below.
        weapon->clipAmmo = 1;
        const int kills = Account().kills;
        Hang(Enemies::Types::Gunner)->data->health = 1;
        Shoot();
        EXPECT_EQ(Account().kills, kills + 1) << name;
        EXPECT_EQ(weapon->state, PaliskWeaponData::States::Reload) << name;
        EXPECT_TRUE(RunUntil([&] { return weapon->clipAmmo == weapon->sourceClipAmmo; }, 3)) << name;
        RunSeconds(3);  // for the body to go
    }
    // One sound left per weapon would bring the count to at least the number of names.
    const auto sounds = SceneObject::FindInScene("_Audio")->Subtree(Search::Active);
    EXPECT_LT(sounds.size(), names.size());
}

TEST_F(Posts, HeldFireShootsOnTheFrameThatThePauseGives) {
    Begin();
    Post()->AddWeapon("M249", true);  // a pause of three thirtieths of a second
    ASSERT_TRUE(RunUntil([&] { return Post()->allowWeaponSwitch; }, 3));
    const auto gun = Post()->currentWeapon;
    ASSERT_EQ(gun->name, "M249");
    phones[0].Hold("fire", true);
    std::vector<int> shots;
    // Three thirtieths are 0.1 s, or 6 frames at 60 a second, so 120 frames give 20 shots. Running
    // single frames ties a shot to the frame it fell on.
    for (int frame = 0; frame < 120; ++frame) {
        const int before = gun->clipAmmo;
        RunFrames(1);
        if (gun->clipAmmo < before) shots.push_back(frame);
    }
    phones[0].Hold("fire", false);
    ASSERT_EQ(shots.size(), 20u) << "in 2 s";
    for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i] - shots[i - 1], 6) << i;
}

TEST_F(Posts, AnEmptyClipStartsItsReloadWhateverTheWeaponIsDoing) {
    using States = PaliskWeaponData::States;
    Begin();
    const auto gun = Post()->currentWeapon;
    // Both passes reload, so there have to be clips for two.
    gun->clips = 2;
    for (const bool fireEnds : {false, true}) {
        SCOPED_TRACE(fireEnds ? "at the end of a fire animation" : "in the next frame");
        gun->SetState(States::Ready);
        gun->clipAmmo = 0;
        if (fireEnds) {
            // Called directly, without a frame, so the event alone must start the reload.
            gun->HandleAnimationEvent(SniperArmsScript::Events::EndFire);
        } else {
            RunFrames(1);
        }
        EXPECT_EQ(gun->state, States::Reload);
        ASSERT_TRUE(RunUntil([&] { return gun->state == States::Idle; }, 3));
        EXPECT_EQ(gun->clipAmmo, gun->sourceClipAmmo);
    }
}

TEST_F(Posts, AGunWithoutABarrelFiresNothing) {
    Begin();
    Post()->AddWeapon("CheyTac", true);
    Post()->weapons.back()->prefab = "Unheard";  // taken in hand once the holster animation ends
    ASSERT_TRUE(RunUntil([&] { return Post()->allowWeaponSwitch; }, 3));
    const auto gun = Post()->currentWeapon;
    const int clip = gun->clipAmmo;
    Shoot();
    EXPECT_EQ(gun->clipAmmo, clip);
    EXPECT_EQ(CountLogged("has no Fire_Dummy and cannot fire"), 1);
}

TEST_F(Posts, AStrikeIsCalledThroughTheScopeAndGivesWayToTheGunBeforeIt) {
    Begin();
    Tap("use", 1.5f);
    const auto gun = Post()->currentWeapon;
    ASSERT_EQ(gun, Post()->weapons[1]);

    for (const auto& [name, projectiles] : {std::pair("AirStrike", 18u), {"Artillery", 12u}, {"Tomahawk", 1u}}) {
        // A strike already carried must not come up when the next one is spent: the gun held
        // before both returns, and two weapons are left.
        Post()->AddWeapon("Artillery", true);
        Post()->AddWeapon(name, true);
        Shoot();
        EXPECT_EQ(Post()->currentWeapon->clipAmmo, 1) << name;
        Tap("scope");
        Tap("fire");

        std::vector<Ref<ProjectileScript>> seen;
        // The condition is never met, so this runs the full 7 s and gathers projectiles that may
        // be gone by the end.
        RunUntil(
            [&] {
                for (const auto& shot : Projectiles::Ensure().AllProjectiles) {
                    if (!std::ranges::count(seen, shot)) seen.push_back(shot);
                }
                return false;
            },
            7);
        EXPECT_EQ(seen.size(), projectiles) << name;
        EXPECT_EQ(Post()->currentWeapon, gun) << name;
        EXPECT_EQ(Post()->weapons.size(), 2u) << name;
    }
}

TEST_F(Posts, PlayWithMouseAndKeyboardWhenThereAreNoPhones) {
    Begin(0);
    const Ref<EnemyScript> enemy = Hang(Enemies::Types::Gunner);
    // Moved off the centre, where the aim starts, so a hit proves that the mouse moved it.
    enemy->Object()->Translate({3, 2, 0});
    const Vec3 head = enemy->Object()->FindDeep("HeadCollider")->GetComponent<Collider>()->WorldBounds().center;
    Input::FeedMouseMove(Post()->camera->WorldToScreenPoint(head));
    RunSeconds(1);
    TapKey(Key::MouseRight);
    EXPECT_TRUE(Post()->isInSnipeMode);
    TapKey(Key::MouseLeft);
    RunSeconds(0.5f);
    EXPECT_EQ(Account().headShots, 1);

    TapKey(Key::Space);
    TapKey(Key::Q);
    RunSeconds(1.5f);
    EXPECT_EQ(Post()->currentWeapon, Post()->weapons[1]);
    TapKey(Key::Digit3);
    EXPECT_TRUE(Post(3)->active && !Post()->active);
}

}  // namespace palisk::test
