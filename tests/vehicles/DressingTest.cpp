/*
 * Checks what surrounds the driving: skid marks, paint, lights, particles, sound, name tags, the
 * driver figure, and the cameras before and after a race. Most tests load a track, add a car, let
 * time pass and read the result back from a material, mesh, particle system or audio source.
 * Changes to the scene or to a car's template are made before the track or car is built from it.
 * Other tests call one part directly, without running frames, so that a single step can be
 * measured.
 */
#include "camera_audio/audio/VirtualAudioSource_ClosestListenerOnly.h"
#include "camera_audio/baking/vLighterBakeScript.h"
#include "camera_audio/cameras/Cameras.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/flow/GameMode.h"
#include "vehicles/RaceFixture.h"
#include "vehicles/effects/TreadScripts.h"
#include "vehicles/effects/VehicleBodyKit.h"
#include "vehicles/effects/VehicleCharacterData.h"
#include "vehicles/effects/VehicleEffects.h"
#include "vehicles/effects/VehicleFloaterScript.h"
#include "vehicles/sound/CarSoundData.h"
#include "vehicles/track/TrackIntro.h"
#include "vehicles/track/TrackOutro.h"

namespace palisk::test {
namespace {

using Driver = VehicleControllers;

TEST(Skidmarks, JoinTheirPointsInARing) {
    const Ref<Skidmarks> strip = SceneObject::Create("Strip")->AddComponent<Skidmarks>();
    const Mesh& mesh = *strip->GetComponent<MeshRenderer>()->SharedMesh();
    strip->markWidth = 1;
    int last = Skidmarks::kNoTrail;
    // Each call returns the index of its mark, and the next call takes it as the one to join on
    // to. kNoTrail starts a new trail.
    for (int z = 0; z < 3; ++z) last = strip->AddSkidMark({0, 0, z}, kUp, 0.5f, last, Skidmarks::Types::Lava);
    // Only 0.1 further on, the point is too close for a new mark, so the index of the last one
    // comes back.
    EXPECT_EQ(strip->AddSkidMark({0, 0, 2.1f}, kUp, 1, last), 2);
    // A mark has four corners, so mark 2 owns positions 8 to 11. It starts at z = 1, where mark 1
    // ended, and ends at z = 2. A width of 1 gives 0.5 to each side, and the strip floats 0.05
    // above the ground. The strength of 0.5 becomes an alpha of 127, as 127.5 is cut off.
    EXPECT_TRUE(Near(mesh.positions[8], {-0.5f, 0.05f, 1}));
    EXPECT_TRUE(Near(mesh.positions[11], {0.5f, 0.05f, 2}));
    EXPECT_TRUE(Near(Vec3(mesh.uv[11], mesh.colors[11].a), {0.75f, 0.498f, 127 / 255.0f}));

    // Here z equals the index of the mark, so the last point would get index maxMarks. The ring is
    // full by then, and the mark takes the place of number 0.
    for (int z = 3; z <= Skidmarks::maxMarks; ++z) last = strip->AddSkidMark({0, 0, z}, kUp, 1, last);
    EXPECT_EQ(last, 0);
}

TEST(CarDressing, FollowsTheRoadsLightBrakesAndPuddles) {
    LoadTrack();
    const std::shared_ptr<Material> road = SceneObject::FindInScene("Street")->GetComponent<Renderer>()->OwnMaterial();
    // The light map is the same red all over, so wherever the car stands, the green of its paint
    // must go to 0.
    road->SetTexture("_LightMap", Texture::Create(2, 2, {1, 0, 0}));
    const Ref<CarScript> car = AddCar(Driver::UserDefault);
    VehicleEffects& effects = *car->effects;
    StartRace();
    EXPECT_NEAR(car->mainMaterial->GetColor().g, 0, 0.01f);
    EXPECT_NEAR(effects.groundShadow.shadowMaterial->GetFloat("_Strength"), 0.76f, 0.03f);

    const Ref<SceneObject> brakeLight = effects.lights.rearLightEffects.at(0);
    const Mesh& marks = *effects.skidTrails.skidmarkParent->Child(0)->GetComponent<MeshRenderer>()->SharedMesh();
    // Counts the corners that have been written. Those of unused marks still lie at zero, so the
    // count grows as the trail is laid.
    const auto laid = [&] { return std::ranges::count_if(marks.positions, [](Vec3 at) { return at != kZero; }); };
    EXPECT_FALSE(brakeLight->IsActive());
    Input::FeedKey(Key::S, true);
    RunSeconds(2);
    EXPECT_TRUE(brakeLight->IsActive());
    // Taken after the two seconds of braking, so that marks from those do not count as the
    // puddle's.
    const auto beforePuddle = laid();
    effects.ForceSkidMarks(Skidmarks::Types::Oil);
    RunSeconds(0.8f);
    const auto afterPuddle = laid();
    RunSeconds(0.5f);
    // More than 40 new corners are more than ten marks. The count then stays exactly the same for
    // half a second, so the oil has worn off by itself.
    EXPECT_GT(afterPuddle, beforePuddle + 40);
    EXPECT_EQ(laid(), afterPuddle);
}

TEST(CarDressing, TheTintHoldsWhereTheRoadCannotBeRead) {
    using Puzzle = void (*)(SceneObject & street, const CarScript& car);
    const std::pair<const char*, Puzzle> puzzles[] = {
        {"no light map",
         [](SceneObject& street, const CarScript&) {
             // The road keeps its mesh and collider, but there is no longer a texture to take a
             // colour from.
             street.GetComponent<Renderer>()->OwnMaterial()->SetTexture("_LightMap", nullptr);
         }},
        {"a slab that is no mesh",
         [](SceneObject&, const CarScript& car) {
             const Ref<SceneObject> slab = SceneObject::Create("Slab");
             slab->SetLayer(VehicleLayers::kStreet);
             slab->SetPosition(car.vehicle->Position() + kUp * 0.1f);
             // The slab lies between the car and the road on the street layer. It has a collider
             // but no mesh, so it offers no light map to look up.
             slab->AddComponent<BoxCollider>()->SetSize({4, 0.05f, 6});
         }},
    };
    for (const auto& [name, puzzle] : puzzles) {
        LoadTrack();
        const Ref<SceneObject> street = SceneObject::FindInScene("Street");
        street->GetComponent<Renderer>()->OwnMaterial()->SetTexture("_LightMap", Texture::Create(2, 2, {1, 0, 0}));
        const Ref<CarScript> car = AddCar(Driver::UserDefault);
        RunFrames(1);
        const float green = car->mainMaterial->GetColor().g;
        // Shows that the red has already reached the paint. Without this, a car that was never
        // tinted would pass the check below, which asks for the same green five frames later.
        EXPECT_LT(green, 0.9f) << name;
        puzzle(*street, *car);
        RunFrames(5);
        EXPECT_NEAR(car->mainMaterial->GetColor().g, green, 1e-4f) << name;
    }
}

TEST(CarDressing, TheWheelsSprayWhileSteeringOnTheGroundOrOff) {
    LoadTrack();
    const Ref<CarScript> car = AddCar(Driver::UserDefault);
    std::vector<Ref<ParticleSystem>> sprays;
    for (const Ref<ParticleSystem>& system : car->Object()->GetComponentsInChildren<ParticleSystem>()) {
        // The car has other particle systems too, so the two sprays are picked by the name of
        // their parent.
        if (Contains(system->Object()->Parent()->name, "WheelTurnEffect")) sprays.push_back(system);
    }
    ASSERT_EQ(sprays.size(), 2);
    StartRace();
    // The first round leaves the car where it is. The second lifts it by 30, high enough to be
    // still in the air after both waits. The sprays must follow the steering either way.
    for (const float height : {0.0f, 30.0f}) {
        car->Object()->Translate(kUp * height);
        for (const bool steered : {true, false}) {
            Input::FeedKey(Key::D, steered);
            RunSeconds(0.4f);  // the key eases the axis in and out
            EXPECT_EQ(car->hovering, height == 0);
            for (const Ref<ParticleSystem>& spray : sprays) EXPECT_EQ(spray->emission, steered) << height;
        }
    }
}

TEST(CarDressing, TheOptionalPartsWork) {
    LoadTrack();
    const Ref<SceneObject> model = Resources::LoadTemplate("Prefabs/Vehicles/Cars/A7_Prefab");
    // A reference into the template, not into a car. Each car built afterwards starts from these
    // switches, so the loop can change the type of shadow between two cars.
    VehicleEffectSwitches& switches = model->AddComponent<VehicleEffectsSetup>()->switches;
    switches = {.shadowProjector = true,
                .nitroEffects = true,
                .rearWheelsOnly = false,
                .driftSmoke = true,
                .reflections = true};
    model->AddComponent<PanzerTruckTracksScript>();
    // The parts are found by name under the body, so plain cubes will do in place of real treads,
    // cogs, spoiler and rims.
    for (const char* part : {"PanzerTruckTracks", "PanzerTruckCog01", "PanzerTruckCog02", "PanzerTruckCog03",
                             "PanzerTruckCog04", "A7Spoiler1", "A7Rims2"}) {
        SceneObject::Create(part, model->Require("A7"))->AddComponent<MeshRenderer>()->SetSharedMesh(Mesh::Cube());
    }
    for (auto shadow : {VehicleShadow::ShadowTypes::Decal, VehicleShadow::ShadowTypes::Projector}) {
        switches.shadowType = shadow;
        const Ref<CarScript> car = AddCar(Driver::Empty);
        StartRace();
        RunSeconds(1);
        EXPECT_TRUE(car->Object()->Find("Effects/A7ShadowProjector_Prefab"));
        EXPECT_GT(car->Object()->Require("ShadowProjector")->LocalPosition().y, 4) << "towards the sun";
        // One trail for each wheel, because rearWheelsOnly is off.
        EXPECT_EQ(car->effects->skidTrails.skidmarkParent->ChildCount(), 4);
        EXPECT_GT(Angle(car->vehicle->Require("PanzerTruckCog04")->LocalRotation(), kNoRotation), 1);

        const Ref<SceneObject> burst = car->Object()->FindDeep("CarNitroEffect_Prefab");
        // The burst is watched without nitro first, so that particles which run all the time would
        // be noticed.
        for (const bool lit : {false, true}) {
            if (lit) car->AddPower(VehiclePowers::Nitro);
            RunFrames(4);
            for (const auto& system : burst->GetComponentsInChildren<ParticleSystem>()) {
                EXPECT_EQ(system->ParticleCount() > 0, lit) << system->Object()->name;
            }
        }
        car->effects->ToggleLights();
        RunFrames(1);
        EXPECT_TRUE(car->effects->lights.frontLightEffects.at(0)->IsActive());

        VehicleBodyKit kit;
        kit.Initialize(car);
        // Zero stands for no spoiler, so the one the model has is hidden. Rims number 2 puts the
        // mesh of the part "A7Rims2" on the wheels, which is the cube made above.
        kit.SetSpoiler(0);
        kit.SetRims(2);
        EXPECT_FALSE(car->vehicle->Require("A7Spoiler1")->IsActive());
        EXPECT_EQ(car->wheelList[3].object->GetComponent<MeshRenderer>()->SharedMesh(), Mesh::Cube());
    }
}

TEST(CarDressing, OnlyPlayersCarsSoundAndOnlyWhileEnabled) {
    LoadTrack();
    Cameras::Create();
    const Ref<CarScript> car = AddCar(Driver::UserAirConsole, "Vice");
    EXPECT_FALSE(AddCar(Driver::AI)->sound->initialized);
    // The cast is not checked at run time. It relies on a CarScript keeping its sound as
    // CarSoundData.
    auto& sound = static_cast<CarSoundData&>(*car->sound);
    Vehicles::EnableSound(true);
    RunSeconds(1);
    // At a standstill the idle sound is heard. After two seconds of racing it is silent and the
    // engine sound has taken over, with the engine speed as its pitch.
    EXPECT_NEAR(sound.idleSound->Volume(), 0.385f, 0.01f);
    StartRace();
    RunSeconds(2);
    EXPECT_EQ(sound.idleSound->Volume(), 0);
    EXPECT_NEAR(sound.engineSound->Volume(), 0.11f, 0.01f);
    EXPECT_EQ(sound.engineSound->Pitch(), car->engineRPM);

    // The landing is as loud as the car is still rising when its wheels touch: a falling car lands unheard.
    const auto landingVolume = [&] {
        // Stays at -1 if no source holds the landing clip. A source may have nothing assigned yet,
        // so that is tested before its clip is read.
        float volume = -1;
        for (const auto& source :
             car->Object()->Require("Audio")->GetComponents<VirtualAudioSource_ClosestListenerOnly>()) {
            if (source->source && source->source->clip->AssetName() == "KartLand_SFX") volume = source->Volume();
        }
        return volume;
    };
    car->Object()->Translate(kUp * 1.5f);
    // Waits until the car has left the ground. Without this, the next wait would be over at once,
    // while the car still stands.
    ASSERT_TRUE(RunUntil([&] { return !car->hovering; }, 1));
    ASSERT_TRUE(RunUntil([&] { return car->hovering; }, 2));
    const float fallen = landingVolume();
    // The volume is 0.55 times the upward speed, which counts as 1 at most. A car that falls at 5
    // would get -2.75, and one that rises at 1 or faster gets 0.55.
    EXPECT_NEAR(fallen, std::min(1.0f, car->rigidBody->Velocity().y) * 0.55f, 0.01f);
    EXPECT_LT(fallen, 0);
    RunSeconds(1);
    const Vec3 settled = car->Object()->Position();
    car->Object()->Translate(kUp * 1.5f);
    ASSERT_TRUE(RunUntil([&] { return !car->hovering; }, 1));
    // Puts the car back at its resting height with an upward speed, so that the wheels touch while
    // it is still rising. The wait is short, because gravity would soon turn it round.
    car->Object()->SetPosition(settled);
    car->rigidBody->SetVelocity(kUp * 1.5f);
    ASSERT_TRUE(RunUntil([&] { return car->hovering; }, 0.1f));
    const float risen = landingVolume();
    EXPECT_NEAR(risen, std::min(1.0f, car->rigidBody->Velocity().y) * 0.55f, 0.01f);
    EXPECT_GT(risen, 0.1f);

    DamageData fatal{.damage = 1000};
    car->Damage(fatal);
    RunSeconds(2);
    EXPECT_TRUE(sound.engineSound->IsPlaying()) << "after a respawn";
    // Kept before the swap, to check that RestoreEngineSound brings back this clip and not another
    // one.
    const auto ownEngine = sound.engineSound->Clip();
    sound.UpdateEngineSound("Skid");
    EXPECT_EQ(sound.engineSound->Clip(), sound.driftSound->Clip());
    sound.RestoreEngineSound();
    EXPECT_EQ(sound.engineSound->Clip(), ownEngine);
    Vehicles::EnableSound(false);
    // No frame runs after the switch, so the volume has to drop at once.
    EXPECT_EQ(sound.engineSound->Volume(), 0);
}

TEST(CarDressing, ANameTagShowsHealthAtOneSizeInEveryViewTurnedOneWayForItsOwn) {
    LoadTrack();
    const Ref<CarScript> car = AddCar(Driver::UserDefault);
    car->AddCamera(Cameras::Create());
    car->AddFloater();
    const Ref<SceneObject> tag = car->vehicleFloaterScript->Object();
    // A reference, so later reads see the bar shrink, while fullBar keeps the width at full
    // health.
    const Vec2& bar = tag->Require("Bar/Fill")->GetComponent<SpriteRenderer>()->size;
    const float fullBar = bar.x;
    Vehicles::EnableFloater(true);
    car->data->SetHealth(car->data->maxHealth / 4);
    RunFrames(2);
    EXPECT_FLOAT_EQ(bar.x, fullBar / 4);

    const auto scaleFrom = [&](Ref<Camera> camera, float distance) {
        camera->Object()->SetPosition(tag->Position() + kBack * distance);
        // Called by hand in place of drawing. The tag is fitted to each view just before that view
        // is drawn, so its scale and direction belong to the last camera that was passed in.
        Camera::OnAnyPreCull(*camera);
        return tag->LocalScale().x;
    };
    const Ref<Camera> own = car->cameraScript->cameraComponent, other = Cameras::Create()->cameraComponent;
    // Twice the distance needs twice the scale to look the same size. For another car's camera the
    // tag's forward axis points against the view (-1), for the car's own camera along it (1).
    EXPECT_NEAR(scaleFrom(other, 40) / scaleFrom(other, 20), 2, 0.01f);
    EXPECT_NEAR(Dot(tag->Forward(), other->Object()->Forward()), -1, 1e-4f);
    EXPECT_NEAR(scaleFrom(own, 20), scaleFrom(other, 20), 1e-4f);
    EXPECT_NEAR(Dot(tag->Forward(), own->Object()->Forward()), 1, 1e-4f);

    // The tag spans the same share of a view's width in a split view, and a computer car's is seen from afar too.
    const float fullScreen = scaleFrom(other, 20);
    // Half the width and half the height keep the shape of the view, so the scale stays. At full
    // width and half height the view is twice as wide for its height, and the tag has to double to
    // span the same share.
    other->rect = {0, 0, 0.5f, 0.5f};
    EXPECT_NEAR(scaleFrom(other, 20), fullScreen, 1e-4f);
    other->rect = {0, 0, 1, 0.5f};
    EXPECT_NEAR(scaleFrom(other, 20), 2 * fullScreen, 1e-3f);
    other->rect = {0, 0, 1, 1};
    car->data->isAI = true;
    // The distance grows from 20 to 100, and the scale with it by 5, so there is no limit that
    // would make the tag shrink from sight.
    EXPECT_NEAR(scaleFrom(other, 100), 5 * fullScreen, 1e-3f);
}

TEST(TrackSequences, TheIntroPlaysItsShotsOrIsSkippedOrHasNone) {
    // The full intro lasts 6.93 seconds. It is over at once if Return is pressed, or if the scene
    // has lost its animations before the track is set up. All three ways must end at the game
    // panel.
    const std::tuple<void (*)(), bool, float> cases[] = {
        {[] {}, false, 6.93f},
        {[] {}, true, 0},
        {[] { SceneObject::FindInScene("ProvingGroundAnimations_Prefab")->DestroyNow(); }, false, 0},
    };
    for (const auto& [edit, skips, seconds] : cases) {
        LoadTrack("ProvingGround", edit);
        const Ref<Camera> playersView = Cameras::Create()->cameraComponent;
        const float start = Time::Now();
        Tracks::SetupTrackIntro();
        if (skips) TapKey(Key::Return);
        EXPECT_TRUE(RunUntil([&] { return playersView->IsEnabled(); }));
        EXPECT_NEAR(Time::Now() - start, seconds, 0.1f);
        EXPECT_TRUE(RunUntilPanel("GamePanel", 1));
    }
}

TEST(TrackSequences, TheOutroFollowsTheBestPlayerAndThenTheWinners) {
    LoadTrack();
    const Ref<VehicleScript> computer = AddCar(Driver::AI);
    const Ref<VehicleScript> player = AddCar(Driver::UserAirConsole);
    // The computer takes the wheel so that the car keeps moving without input. The outro still
    // treats it as the player's car and follows it.
    player->AddController(Driver::AI);
    StartRace();
    RunSeconds(3);
    const Ref<TrackOutro> outro = Tracks::SetupTrackOutro();
    const Ref<SceneObject> camera = outro->cameraScript->Object();
    const Ref<SceneObject> firstPost = outro->currentCamera;
    RunSeconds(8);
    EXPECT_NE(outro->currentCamera, firstPost);
    EXPECT_TRUE(Near(camera->Position(), outro->currentCamera->Position()));
    EXPECT_LT(Angle(camera->Forward(), player->Object()->Position() - camera->Position()), 3);

    outro->SetState(TrackOutro::States::Winners);
    // The change is refused as long as the game mode holds no ranking, and the outro stays with
    // its cameras.
    EXPECT_EQ(outro->state, TrackOutro::States::Cameras) << "there is no ranking";
    GameMode::gameModeData = std::make_shared<GameModeData>(GameModeTypes::Multiple, LoadGameModes::Game);
    GameMode::gameModeData->cupData = std::make_shared<CupData>();
    // AddCar numbers its users downwards from -1. The computer is therefore -1 and the player -2,
    // which makes the player the winner here.
    GameMode::gameModeData->cupData->ranking = {{.deviceID = -2}, {.deviceID = -1}};
    outro->SetState(TrackOutro::States::Winners);
    // The waits add up to 6.9, 9.9 and 10.2 seconds. The winner is shown first, then the second,
    // and after the last in the ranking it starts again with the winner.
    for (const auto& [seconds, shown] : {std::pair(6.9f, player), std::pair(3.0f, computer), std::pair(0.3f, player)}) {
        RunSeconds(seconds);
        EXPECT_EQ(outro->cameraScript->follow->target, shown->vehicle);
    }
}

TEST(CarDressing, TheDriverFigureLeansAndFallsStillAfterItsVictory) {
    LoadTrack();
    const Ref<CarScript> car = AddCar(Driver::UserDefault);
    const auto animator = SceneObject::Create("Figure", car->Object())->AddComponent<Animator>();
    animator->graph = std::make_shared<AnimatorGraph>();
    // The figure sets these by name, so the graph has to declare them before the figure is used.
    animator->graph->bools = {"Left", "Right", "Reverse"};
    animator->graph->triggers = {"Hit", "Victory"};
    VehicleCharacterData figure{};
    figure.Initialize(car);
    figure.enabled = car->controller->horAxisAsBool = true;
    car->controller->rawHorAxis = -1;
    figure.Update();
    EXPECT_TRUE(animator->GetBool("Left") && !animator->GetBool("Right") && !animator->GetBool("Reverse"));

    figure.SetTrigger("Victory");
    figure.SetTrigger("Hit");
    // No frame runs between setting and reading. After the victory a hit no longer moves the
    // figure.
    EXPECT_TRUE(animator->GetBool("Victory") && !animator->GetBool("Hit"));
    EXPECT_TRUE(car->GetComponent<VirtualAudioSource>()) << "but it still cries out";
}

TEST(Tracks, TheArchScrollsAndTheStreetTablesMayBeBaked) {
    LoadTrack("City");
    // The material is held beyond the change of track, so that the reset of its offset can be seen
    // on the same one.
    const auto screen = SceneObject::FindInScene("StartArchMessageScreen")->GetComponent<Renderer>()->SharedMaterial();
    RunSeconds(12);
    EXPECT_NEAR(screen->GetTextureOffset().x, 0.2f, 0.01f);

    LoadTrack("ProvingGround", [] {
        SceneObject::FindInScene("Street")->AddComponent<vLighterColorStream>();
        SceneObject::FindInScene("Street")->SetLayer(VehicleLayers::kStreet);
        // Store comes last, once the street has its colour stream and its layer.
        SceneObject::FindInScene("ProvingGround_Prefab")->AddComponent<TrackStreetSubMeshDataScript>()->Store();
    });
    EXPECT_EQ(screen->GetTextureOffset().x, 0);
    const TrackData& track = *Tracks::CurrentTrackData();
    ASSERT_TRUE(track.streetRendererData.contains("Street"));
    // The last entry for the street is the running total of its triangles. Each has three indices,
    // so 100 triangles would mean 300 entries in the other table.
    EXPECT_EQ(track.streetSubMeshData.at("Street").back() * 3, std::ssize(track.streetTriangleData.at("Street")));
}

TEST(Tracks, OnAMobilePlatformThePaintRemembersTheSunThatIsSwitchedOff) {
    // The flag is set inside the edit, after the managers have started but before the track is
    // assembled, which is when the lights are dealt with.
    LoadTrack("ProvingGround", [] { Game::platform.isMobile = true; });
    ASSERT_TRUE(Tracks::lightDirections.contains("Directional Light"));
    EXPECT_FALSE(SceneObject::FindInScene("Sun"));
    const Vec3 painted(AddCar(Driver::AI)->mainMaterial->GetVector("_LightDirection"));
    // The entry is known to exist from the check above, so the brackets do not add an empty one.
    EXPECT_TRUE(Near(painted, Tracks::lightDirections["Directional Light"]));
    EXPECT_EQ(CountLogged("No shader is named"), 0);
}

}  // namespace
}  // namespace palisk::test
