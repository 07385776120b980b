#include "framework/time/TimeLord.h"

#include "framework/game/Game.h"
#include "framework/time/Blinker.h"

namespace palisk {

REGISTER_MANAGER(TimeLord);

TimeLord::Timing TimeLord::Timing::InForce() { return {Time::Scale(), Time::FixedStep(), Time::MaxStep()}; }

void TimeLord::Timing::Apply() const {
    Time::SetScale(timeScale);
    Time::SetFixedStep(fixedDeltaTime);
    Time::SetMaxStep(maximumDeltaTime);
}

std::shared_ptr<TimeManipulation> TimeLord::Manipulate(float targetTimeScale, float duration, EaseTypes ease) {
    auto change = std::make_shared<TimeManipulation>(targetTimeScale, duration, ease);
    RegisterTimeManipulation(change);
    return change;
}

void TimeLord::RegisterTimeManipulation(std::shared_ptr<TimeManipulation> change) {
    Ensure().timeManipulations.push_back(std::move(change));
}

void TimeLord::DeRegisterTimeManipulation(const TimeManipulation* change) {
    if (Instance())
        std::erase_if(Instance()->timeManipulations, [&](const auto& each) { return each.get() == change; });
}

// Without the manager nothing has changed the timing, and a scene's teardown must not start one.
void TimeLord::ResetTime() {
    if (Instance()) Instance()->ResetTo(Instance()->source);
}

void TimeLord::ResetToDefault() {
    if (Instance()) Instance()->ResetTo(Instance()->original);
}

void TimeLord::ResetTo(const Timing& timing) {
    timeManipulations.clear();
    if (!Game::state.paused) return timing.Apply();

    // A pause holds the time scale at 0 and puts the old one back, so the reset waits as a change without length.
    const auto change = Manipulate(timing.timeScale, 0, EaseTypes::Linear);
    change->current = change->target = timing;
}

std::shared_ptr<Blinker> TimeLord::CreateBlinker(const BlinkerTemplates::Template& from) {
    return std::make_shared<Blinker>(from);
}

void TimeLord::RegisterBlinker(Ref<Blinker> blinker) { Ensure().blinkers.push_back(blinker); }

void TimeLord::DeRegisterBlinker(Ref<Blinker> blinker) {
    if (Instance()) std::erase(Instance()->blinkers, blinker);
}

void TimeLord::OnFrame() {
    // Both walks run backwards: an entry may remove itself, and of several changes the first started decides.
    std::erase(blinkers, nullptr);
    for (std::size_t i = blinkers.size(); i-- > 0;) {
        if (blinkers[i]->autoUpdate) blinkers[i]->Update();
    }
    // A pause holds the time scale at 0; a change stepped now would set the game moving behind the pause panel.
    if (Game::state.paused) return;
    for (std::size_t i = timeManipulations.size(); i-- > 0;) {
        if (timeManipulations[i]->Update(Time::RealDelta())) DeRegisterTimeManipulation(timeManipulations[i].get());
    }
}

TimeManipulation::TimeManipulation(float targetTimeScale, float seconds, TimeLord::EaseTypes ease)
    : current(TimeLord::Ensure().source), sourceDuration(seconds), easeType(ease) {
    const float ratio = targetTimeScale / (Time::Scale() > 0 ? Time::Scale() : current.timeScale);
    target = {targetTimeScale, current.fixedDeltaTime * ratio, current.maximumDeltaTime * ratio};
    current.timeScale = Time::Scale();
}

bool TimeManipulation::Update(float realDelta) {
    Time::CountDown(delay, realDelta);
    if (delay > 0) return false;
    Time::CountUp(duration, sourceDuration, realDelta);
    const float t = sourceDuration > 0 ? duration / sourceDuration : 1;  // a change without length arrives at once
    float e = t;
    if (easeType == TimeLord::EaseTypes::In) e = 1 - std::cos(t * kPi * 0.5f);
    if (easeType == TimeLord::EaseTypes::Out) e = std::sin(t * kPi * 0.5f);

    TimeLord::Timing{Lerp(current.timeScale, target.timeScale, e),
                     Lerp(current.fixedDeltaTime, target.fixedDeltaTime, e),
                     Lerp(current.maximumDeltaTime, target.maximumDeltaTime, e)}
        .Apply();
    return e == 1;  // both curves reach exactly 1 at the end in single precision
}

}  // namespace palisk
