#pragma once

#include "framework/managers/Manager.h"

namespace palisk {

class ChallengeData;

/// Holds and ticks the scene's challenge. A challenge runs its routines here (`Challenges::Instance()->Run(...)`), so
/// that they end with the scene.
class Challenges : public Manager<Challenges> {
public:
    enum class States { None, Cinematic, CountDown, Active, Finished };
    enum class Types { Free, Track, Sprint };
    enum class SubTypes { Menu, Battle, Team, Boss, Rally, Time, Race, Credits };
    using DelayMethodDelegate = std::function<void()>;

    /// The current challenge; null between scenes.
    static inline std::shared_ptr<ChallengeData> challengeData;

    /// Null when there is no current challenge or it is of another class.
    template <class T>
    static std::shared_ptr<T> GetCurrentDataAs() {
        return std::dynamic_pointer_cast<T>(challengeData);
    }

    /// Ends the current challenge, makes this one current and initialises it.
    static void Create(std::shared_ptr<ChallengeData> challenge);

    // Each goes to the current challenge, if there is one.
    static void Start();
    static void Activate();
    static void End();
    static void CheatEndVictory();
    static void CheatEndDefeat();
    static void CheatEndGameOver();

    /// Calls after that much real time, unless the scene has ended by then.
    static void DelayMethod(float seconds, DelayMethodDelegate call);

    static void Rewards() {}
    static void Reset() { initialized = false; }

private:
    void Retire();

    void OnFrame() override;
    void OnManagerDestroy() override { Retire(); }

    std::vector<std::shared_ptr<ChallengeData>> retired;  // their routines may still be running here
};
REFLECT_ENUM(Challenges::States, None, Cinematic, CountDown, Active, Finished);
REFLECT_ENUM(Challenges::Types, Free, Track, Sprint);
REFLECT_ENUM(Challenges::SubTypes, Menu, Battle, Team, Boss, Rally, Time, Race, Credits);

}  // namespace palisk
