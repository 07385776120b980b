/*
 * Plays generated tones and checks what comes out, either as measured loudness from a captured
 * output or as the state of sources and sound objects. The fixture starts the audio system and
 * makes one emitter; tests add listener views, start sounds, then run frames so that positions,
 * fades and clean-up take effect. Sound objects are children of one shared audio object, so
 * counting those children shows whether an effect was left behind or removed with its emitter.
 */
#include "camera_audio/audio/Audio.h"
#include "camera_audio/audio/RandomAudioClip.h"
#include "camera_audio/audio/VirtualAudioListener.h"
#include "camera_audio/audio/VirtualAudioSource_NormalizedMultiSources.h"
#include "camera_audio/audio/VirtualAudioSource_PanByListenerIndex.h"
#include "engine/assets/Resources.h"
#include "engine/audio/SoundOutput.h"
#include "framework/settings/Settings.h"
#include "harness/Harness.h"
#include "harness/Hearing.h"

namespace palisk::test {
namespace {

class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        Audio::Initialize();
        emitter = SceneObject::Create("Emitter");
    }

    static Ref<VirtualAudioListener> AddView(Vec3 position, float yaw = 0) {
        const auto view = SceneObject::Create("View");
        view->SetPose(position, Euler(0, yaw, 0));
        return view->AddComponent<VirtualAudioListener>();
    }

    /// A virtual source on the emitter, playing a looped tone.
    template <class Kind>
    Ref<Kind> AddPlaying() {
        const auto real = SceneObject::Create("Real")->AddComponent<SoundSource>();
        real->clip = MakeTone(1);
        real->loop = true;
        // The emitter is off while the source is wired up, because playOnEnable acts at the moment
        // of enabling; on an active emitter that would come before the real source is assigned.
        emitter->SetActive(false);
        const auto source = emitter->AddComponent<Kind>();
        source->source = real;
        source->playOnEnable = true;
        emitter->SetActive(true);
        return source;
    }

    static int SoundObjects() { return Audio::audio->ChildCount(); }

    Ref<SceneObject> emitter;
};

TEST_F(AudioTest, A3DSoundFallsOffAndPansForTheNearestView) {
    ASSERT_TRUE(SoundOutput::OpenCapture());
    AddView({0, 0, 0});
    // Turned to face backwards, so a sound at greater x is on this view's left.
    AddView({1000, 0, 0}, 180);
    Audio::PlaySFX3D(MakeTone(1), emitter, 1, -1, 0, 100);
    const float full = Listen().Total();
    ASSERT_GT(full, 0.2f);

    // Level is 1 - distance / 100 to the nearer view: 20 away gives 0.8 and 75 gives 0.25. x =
    // 1050 is 50 from the second view and on its left, while x = 500 is out of range of both and
    // silent.
    const struct {
        Vec3 position;
        float level;
        int side;
    } cases[] = {
        {{0, 0, 20}, 0.8f, 0},    {{0, 0, 75}, 0.25f, 0}, {{50, 0, 0}, 0.5f, 1}, {{-50, 0, 0}, 0.5f, -1},
        {{1050, 0, 0}, 0.5f, -1}, {{980, 0, 0}, 0.8f, 1}, {{500, 0, 0}, 0, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(ToString(each.position));
        emitter->SetPosition(each.position);
        const Heard heard = Listen();
        EXPECT_NEAR(heard.Total() / full, each.level, each.side == 0 ? 0.01f : 0.15f);
        // Comes to 1, -1 or 0: a side counts when it is more than three times as loud as the
        // other.
        EXPECT_EQ((heard.right > 3 * heard.left) - (heard.left > 3 * heard.right), each.side);
    }
}

TEST_F(AudioTest, StoredSettingsDecideWhatIsHeard) {
    ASSERT_TRUE(SoundOutput::OpenCapture());
    AddView(kZero);
    const auto tone = MakeTone(1);
    const auto music = SceneObject::Create("Music")->AddComponent<SoundSource>();
    music->clip = tone;
    music->loop = true;
    Audio::ProcessScene(music, {});
    const std::array sources{music, Audio::PlaySFX(tone, 1, -1),
                             Audio::PlaySFX3D(tone, emitter, 1, -1, 0, 100).audioSource->source};
    // Mutes the other sources, so the captured level belongs to one of the three.
    const auto alone = [&](std::size_t index) {
        for (std::size_t i = 0; i < sources.size(); ++i) sources[i]->mute = i != index;
        return Listen().Total();
    };
    const float full = alone(0);

    // Volumes are in decibels: -20 gives 0.1 of full level, and 0.562 matches -5. The 3D source
    // keeps its level when the effects volume drops, but goes silent with Mute.
    const struct {
        AudioGameData stored;
        std::array<float, 3> levels;  // music, 2D, 3D
    } cases[] = {
        {{}, {0.562f, 1, 1}},
        // Unmuted, a record comes back with music and effects on, whatever its two switches say.
        {{.Music = false, .SoundEffectsVolume = -20}, {0.562f, 0.1f, 1}},
        {{.Music = false, .MusicVolume = -20, .SoundEffects = false}, {0.1f, 1, 1}},
        {{.Mute = true, .MusicVolume = -10}, {0, 0, 0}},
        {{.MusicVolume = -20, .SoundEffects = false}, {0.1f, 1, 1}},
    };
    for (const auto& each : cases) {
        (Settings::audio = each.stored).Apply();
        for (std::size_t i = 0; i < sources.size(); ++i) EXPECT_NEAR(alone(i) / full, each.levels[i], 0.01f) << i;
        EXPECT_EQ((std::array{Settings::audio.Music, Settings::audio.SoundEffects}),
                  (std::array{!each.stored.Mute, !each.stored.Mute}));
    }

    // Switching off both halves amounts to muting, and a muted game hands out no 2D source.
    Settings::audio.SetSoundEffects(false);
    Settings::audio.SetMusic(false);
    EXPECT_TRUE(Settings::audio.Mute);
    EXPECT_FALSE(Audio::PlaySFX(tone));
    // Stored while muted without being heard; unmuting brings the music back at -6 dB, about half
    // of full level.
    Settings::audio.SetMusicVolume(-6);
    EXPECT_EQ(alone(0), 0);
    Settings::audio.SetMute(false);
    EXPECT_NEAR(alone(0) / full, 0.5f, 0.01f);
}

TEST_F(AudioTest, NamesFindTheirClipsAndCountedSoundsEndInRealTime) {
    // Scaled time stands still for the whole test, so a counted sound that ends here was timed in
    // real seconds.
    Time::SetScale(0);
    EXPECT_FALSE(Audio::PlaySFX("Interface/Nothing"));
    EXPECT_EQ(CountLogged("[Audio] PlaySFX(). No such clip. Name was: Interface/Nothing_SFX"), 1);
    EXPECT_TRUE(Audio::PlaySFX("Interface/DayStart_Jingle"));
    EXPECT_TRUE(Audio::GetSFX3D("Effects/Bump_SFX", emitter));

    for (const auto& [loop, looped] : {std::pair(0, false), {1, true}, {3, true}, {-1, true}}) {
        EXPECT_EQ(Audio::PlaySFX(MakeTone(0.5f), 1, loop)->loop, looped) << loop;
        EXPECT_EQ(Audio::PlayMusic("Fifth", 1, loop)->loop, looped) << loop;
    }
    Audio::StopAllMusic();
    // Three runs of 0.5 s last 1.5 s: still playing at 1.4, gone at 1.6.
    const auto thrice = Audio::PlaySFX(MakeTone(0.5f), 1, 3);
    const auto alarm = Audio::PlaySFX("Interface/IndicatorAlarm", 1, -1);
    Audio::PlayMusic("Fifth");
    RunSeconds(1.4f);
    EXPECT_TRUE(thrice->IsPlaying());
    RunSeconds(0.2f);
    EXPECT_FALSE(thrice);
    EXPECT_TRUE(alarm->IsPlaying());
    // Stopped by the bare clip name, without the folder it was played with; the music goes on.
    Audio::StopSFX("IndicatorAlarm");
    RunFrames(1);
    EXPECT_FALSE(alarm);
    EXPECT_TRUE(Audio::IsMusicPlaying("Fifth"));
    Audio::StopAllMusic();
    EXPECT_FALSE(Audio::IsMusicPlaying("Fifth"));
}

TEST_F(AudioTest, ARandomCuePlaysEachClipAtMostOnce) {
    // Cloned so that the loop's changes to randomAmount stay off the loaded cue.
    const auto cue = CloneAsset(Resources::Load<AudioCueData>("Audio/Cues/OperatorHit"));
    // Asking for 9 yields 3 different clips rather than repeats.
    for (const auto& [amount, expected] : {std::pair(0, 0u), {2, 2u}, {9, 3u}}) {
        cue->randomAmount = amount;
        std::set<SoundClip*> played;
        for (const auto& source : Audio::PlayCue(cue)) EXPECT_TRUE(played.insert(source->clip.get()).second);
        EXPECT_EQ(played.size(), expected);
    }
}

TEST_F(AudioTest, AnEffectEndsOnceAndNeverCutsTheNextUserOfItsObject) {
    AddView(kZero);
    const auto tone = MakeTone(0.5f);
    const Audio::SFX3D first = Audio::PlaySFX3D(tone, emitter, 1, 0, 0, 100);
    first.Destroy();
    first.Destroy();
    RunFrames(2);

    std::vector<Audio::SFX3D> later;
    for (int i = 0; i < 4; ++i) later.push_back(Audio::PlaySFX3D(tone, emitter, 1, -1, 0, 100));
    // The handle is stale by now and its object may already serve one of the four new effects,
    // which must play on.
    first.Destroy();
    RunSeconds(1);
    EXPECT_EQ(SoundObjects(), 4);
    for (const Audio::SFX3D& effect : later) EXPECT_TRUE(effect.audioSource->source->IsPlaying());
}

TEST_F(AudioTest, SoundObjectsGoWithTheirEmitters) {
    AddView(kZero);
    const auto hidden = SceneObject::Create("Hidden", emitter);
    hidden->SetActive(false);
    Audio::PlaySFX3D("Effects/BombFuse", emitter, 1, -1, 100);
    Audio::GetSFX3D("Effects/Bump", hidden);

    const auto holder = SceneObject::Create("_SceneAudio", emitter);
    SceneObject::Create("Music", holder);
    SceneObject::Create("Ambient", holder)->AddComponent<SoundSource>()->clip = MakeTone(1);
    Audio::PlaySceneAudio(Audio::SceneAudio::All);
    // Asking twice must not start a second copy of the scene's sounds; the Music child has no
    // source to play.
    Audio::PlaySceneAudio(Audio::SceneAudio::All);
    RunSeconds(1.5f);
    EXPECT_TRUE(Audio::sceneAmbient->IsPlaying());
    EXPECT_EQ(Audio::sceneAmbient->spatialBlend, 0);
    EXPECT_EQ(SoundObjects(), 3);

    emitter->Destroy();
    RunFrames(2);
    EXPECT_EQ(SoundObjects(), 0);
}

TEST_F(AudioTest, AVirtualSourceKnowsWhenItHasStopped) {
    const auto view = AddView(kZero);
    const auto source = AddPlaying<VirtualAudioSource_ClosestListenerOnly>();
    source->loopCoroutine = true;
    // Disabling the one view comes last: nothing enables it again, so a later round would have no
    // listener.
    const std::function<void()> endings[] = {[&] { source->Stop(); }, [&] { source->Pause(); },
                                             [&] { view->SetEnabled(false); }};
    for (const auto& end : endings) {
        source->Play();
        RunFrames(2);
        EXPECT_TRUE(source->IsPlaying());
        end();
        RunFrames(3);
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(AudioTest, MultiSourcesGiveEachViewACopyAndAShare) {
    const std::array views{AddView({0, 0, -5}), AddView({-7, 0, 0}, 90), AddView({3, 0, 0})};
    const auto source = AddPlaying<VirtualAudioSource_NormalizedMultiSources>();
    source->volume = 0.9f;
    source->SetPitch(2);
    RunFrames(2);
    ASSERT_EQ(source->sourceCopies.size(), 3u);
    // Each copy sits where the emitter lies as seen from its view. The second view stands at x =
    // -7 facing +x, so the emitter is 7 straight ahead of it, {0, 0, 7}.
    const Vec3 places[] = {{0, 0, 5}, {0, 0, 7}, {-3, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Near(source->sourceCopies[i]->Object()->Position(), places[i]));
        EXPECT_FLOAT_EQ(source->sourceCopies[i]->volume, 0.3f);
        EXPECT_EQ(source->sourceCopies[i]->pitch, 2);
    }
    views[0]->SetEnabled(false);
    source->CleanUpDuplicateSources();
    EXPECT_EQ(source->sourceCopies.size(), 2u);
}

TEST_F(AudioTest, PanByListenerWeighsTheViewsAndSurvivesAPause) {
    AddView({-5, 0, 0})->pan2DForListener = -1;
    AddView({5, 0, 0})->pan2DForListener = 1;
    const auto source = AddPlaying<VirtualAudioSource_PanByListenerIndex>();
    source->SetRolloff(RolloffMode::Linear);
    RunFrames(2);
    // In the middle both views weigh 0.5, and the pans -1 and 1 cancel out.
    EXPECT_FLOAT_EQ(source->Pan(), 0);
    EXPECT_FLOAT_EQ(source->source->volume, 0.5f);

    emitter->SetPosition({4, 0, 0});  // weights 0.1 and 0.9: leaving the first view, nearing the second
    RunFrames(1);
    // -1 × 0.1 + 1 × 0.9 = 0.8. The view being neared weighs more, so the pitch ends above 1.
    EXPECT_NEAR(source->Pan(), 0.8f, 1e-4f);
    EXPECT_NEAR(source->Pitch(), 1.04f, 1e-4f);
    Time::SetScale(0);
    RunFrames(2);
    // With the scale at 0 no time passes to work out a speed from, and the pitch must return to
    // exactly 1.
    EXPECT_EQ(source->Pitch(), 1);
}

TEST_F(AudioTest, AStrategyWithoutARealSourceOnlyWarns) {
    emitter->AddComponent<VirtualAudioSource_PanByListenerIndex>();
    emitter->AddComponent<VirtualAudioSource_NormalizedMultiSources>();
    RunFrames(1);
    // One as each is enabled, and one as the second is made.
    EXPECT_EQ(CountLogged("No AudioSource assigned to this virtual source"), 3);
}

TEST_F(AudioTest, FadesAlwaysEnd) {
    using enum Audio::FadeTypes;
    const struct {
        Audio::FadeTypes type;
        float seconds;
        std::optional<float> end;
    } cases[] = {{In, 0.3f, 0.7f}, {To, 0.3f, 0.1f}, {To, 0, 0.1f}, {Out, 0.3f, {}}};
    // In climbs to the source's own 0.7, To ends at the given 0.1 even with no time to fade, and
    // Out destroys the source, hence no end volume.
    for (const auto& each : cases) {
        const auto source = Audio::PlaySFX(MakeTone(1), 0.7f, -1);
        const std::size_t components = Audio::audio->GetComponents().size();
        Audio::FadeAudio(source, each.type, each.seconds, 0.1f);
        RunSeconds(0.4f);
        EXPECT_EQ(source ? std::optional(source->volume) : std::nullopt, each.end);
        // The source is itself a component here, so Out leaves one fewer; a count above that would
        // be a fade helper left behind.
        EXPECT_EQ(Audio::audio->GetComponents().size(), components - !each.end);
    }
}

TEST_F(AudioTest, ARandomClipPlaysOnceAndLeavesNothing) {
    for (const bool hasClip : {false, true}) {
        const auto object = SceneObject::Create("Random");
        const auto random = object->AddComponent<RandomAudioClip>();
        if (hasClip) random->audioClips = {MakeTone(0.3f)};
        object->GetComponent<SoundSource>()->playOnAwake = true;
        RunFrames(2);
        EXPECT_EQ(object->GetComponent<SoundSource>()->IsPlaying(), hasClip);
        RunSeconds(0.4f);
        // After the 0.3 s clip the script and its sound source are removed, but the object stays.
        // With no clip nothing plays and the components remain.
        EXPECT_EQ(object->GetComponents().empty(), hasClip);
    }
}

}  // namespace
}  // namespace palisk::test
