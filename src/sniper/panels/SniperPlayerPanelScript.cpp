/*
 * Keeps one player's overlay in step with the game: aim, scope, health, weapons, counters and
 * notices. SetSniperScript ties the panel to a post and can subscribe it to the events of that
 * post, its user's results, the battle and the managers. Those events then redraw single parts,
 * while the health of the other posts is polled. What has been subscribed to is remembered apart
 * from the current post, so that a change of post can still leave the old events. Handlers added
 * through Listen do nothing until the panel is initialized, and being in the scope decides which
 * set of elements shows.
 */
#include "sniper/panels/SniperPlayerPanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "controller/players/zAirConsole.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/debug/Debug.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/localization/ZLocalization.h"
#include "framework/text/TextUtils.h"
#include "service/PhoneService.h"
#include "sniper/enemies/Enemies.h"
#include "sniper/mission/DestructibleTargetScript.h"
#include "sniper/mission/PaliskChallengeBattleData.h"
#include "sniper/posts/SniperScript.h"

namespace palisk {

REGISTER_CLASS(SniperPlayerPanelScript, PlayerPanelScript);

namespace {

constexpr float kHealthBarWidth = 160;
constexpr float kTargetAlertBelow = 0.2f;  // share of its health
constexpr float kHitFlashAtRest = 1.1f;    // the scale at which the flash's tween ends
// An index into a post's weapons: 0 and 1 are the ordinary pair, and a special weapon, if there is
// one, comes third.
constexpr std::size_t kSpecialSlot = 2;

constexpr const char* kPrimary = "Weapons/PrimaryWeaponButton";
constexpr const char* kSecondary = "Weapons/SecondaryWeaponButton";
constexpr const char* kSpecial = "Weapons/SpecialWeaponButton";
constexpr const char* kTargetAlert = "Target/Character/Hit";

// Some elements are in both lists and stay on through a change of scope. The special weapon's
// button is in neither, since the post's weapons decide whether it shows.
const std::vector<std::string_view> regularUIElementsList{
    "Vignet", "Crosshair", "Wave", "EnemyCounter", "Snipers", "Weapons", kPrimary, kSecondary, "Cash", "KillCounter"};
const std::vector<std::string_view> scopeUIElementsList{"Scope",  "ScopeRim", "Weapons",
                                                        kPrimary, "Cash",     "KillCounter"};

/// How the notices whose names start with `prefix` look and sound. The first row that fits counts.
struct NoticeStyle {
    std::string_view prefix, color, sound;
};
constexpr NoticeStyle kKillStyles[] = {
    {"KillStreakDouble", "BlueLight", "Interface/Score"},   {"KillStreakTriple", "RedLight", "Interface/Score"},
    {"KillStreakMulti", "GreenLight", "Interface/Score"},   {"KillStreakUltra", "YellowLight", "Interface/Score"},
    {"KillStreakMassacre", "PinkLight", "Interface/Score"}, {"HeadShot", "WhiteLight", "Interface/ScoreCounter"},
};
// The row with the empty prefix fits every name, so it must stay last: higher up it would win over
// the rows below it, and without it a search could find nothing.
constexpr NoticeStyle kMessageStyles[] = {
    {"TargetRestored", "GreenLight", "Interface/AirDropRepair"},
    {"HealthRestored", "RedLight", "Interface/AirDropRedCross"},
    {"", "White", "Interface/PopUp"},
};
constexpr NoticeStyle kPickUpStyles[] = {
    {"Cash", "GreenLight", "Interface/AirDropCash"},
    {"Intel", "BlueLight", "Interface/AirDropEnemyIntel"},
    {"AirStrike", "YellowLight", "Interface/AirDropSpecialWeapons"},
    {"Artillery", "YellowLight", "Interface/AirDropSpecialWeapons"},
    {"Tomahawk", "YellowLight", "Interface/AirDropSpecialWeapons"},
    {"", "White", "Interface/GenericUnlocked"},
};

void ShowNotice(Ref<SceneObject> notice, std::string_view name, std::string text, std::span<const NoticeStyle> styles) {
    const auto fits = [name](const NoticeStyle& style) { return name.starts_with(style.prefix); };
    // Kill notices keep their look whichever table the caller brings, so KillStreakDouble is
    // BlueLight even as a pick-up. Other names go to the caller's table, where TeamMemberDead ends
    // at the last row. That second result is used without a test, so the table needs a row that
    // fits every name.
    const NoticeStyle* style = std::ranges::find_if(kKillStyles, fits);
    if (style == std::end(kKillStyles)) style = &*std::ranges::find_if(styles, fits);

    const Ref<Label> label = notice->Require("Text")->GetComponent<Label>();
    label->text = std::move(text);
    label->color = Game::palette.GetColor(style->color);
    Interface::PlayZTweens(notice);
    Audio::PlaySFX(style->sound);
}

/// A warning comes on below the threshold and goes off above it. That it shows is all the state it has, so nothing
/// that hides it can leave it stuck.
void Warn(Ref<SceneObject> warning, float health, float threshold) {
    // At exactly the threshold neither line acts and the warning stays as it is. Testing whether
    // it shows keeps the tween from starting over at each call.
    if (health < threshold && !warning->IsActiveSelf()) Interface::PlayZTweens(warning);
    if (health > threshold) warning->SetActive(false);
}

bool IsManned(const SniperScript& post) { return post.airConsoleUser && post.airConsoleUser->isRealUser; }
std::shared_ptr<Sprite> IconOf(const PaliskWeaponData& weapon) {
    return Interface::GetSprite("Weapons/" + weapon.name);
}

}  // namespace

// Binding and life

void SniperPlayerPanelScript::SetSniperScript(Ref<SniperScript> sniper, bool resubscribe) {
    // With resubscribe false this only takes over the post's present location and user. With true,
    // the old events are left through the watched members, which still refer to the former post
    // although sniperScript is already the new one.
    sniperScript = sniper;
    sniperLocation = sniper->location;
    airConsoleUser = sniper->airConsoleUser;
    if (!resubscribe) return;
    DeRegisterCallbacks();
    RegisterCallbacks();
}

template <class... Args, class Handler>
void SniperPlayerPanelScript::Listen(Event<Args...>& event, Handler handler) {
    // The event's arguments are dropped, so handlers without parameters fit any event. The panel
    // is the key under which the handler is added, and DeRegisterCallbacks removes by the same
    // key.
    event.Add(this, [this, handler](Args...) {
        if (initialized) std::invoke(handler, this);
    });
}

void SniperPlayerPanelScript::RegisterCallbacks() {
    using Self = SniperPlayerPanelScript;
    Listen(PhoneService::Get().OnDeviceProfileChange, [](Self* self) { self->UpdatePositions(self->sniperScript); });
    challengeBattleData = Challenges::GetCurrentDataAs<PaliskChallengeBattleData>();
    if (const auto battle = challengeBattleData.lock()) {
        Listen(battle->OnWaveStart, &Self::UpdateWave);
        Listen(battle->OnTargetHealthUpdate, &Self::UpdateTargetHealth);
    }
    // Added directly and not through Listen, because the handler needs to know which post moved;
    // it tests initialized itself.
    Snipers::Ensure().OnTeamMemberSwitched.Add(this, &Self::UpdatePositions);
    Listen(Snipers::Ensure().OnSniperKilled, [](Self* self) { self->ShowMessage("TeamMemberDead"); });
    Listen(Enemies::Ensure().OnEnemyKilled, &Self::UpdateEnemyCounter);
    Listen(Enemies::Ensure().OnEnemyKilled, &Self::UpdateKillCounter);

    watchedSniper = sniperScript;
    Listen(sniperScript->OnDamaged, &Self::OnDamageReceived);
    Listen(sniperScript->OnDied, &Self::OnDiedReceived);
    Listen(sniperScript->OnHealthRestored, &Self::OnDamageReceived);
    Listen(sniperScript->OnWeaponSwitch, &Self::OnWeaponSwitch);
    Listen(sniperScript->OnWeaponSwitched, &Self::OnWeaponSwitched);

    // A post without a user still gets all the subscriptions above; only money and kill streaks go
    // unwatched.
    if (!airConsoleUser || !airConsoleUser->resultsData) return;
    UserResultsData& results = *airConsoleUser->resultsData;
    watchedResults = airConsoleUser->resultsData;
    Listen(results.OnMoneyChanged, &Self::UpdateCash);
    Listen(results.OnMoneyChanged, &Self::UpdateKillCounter);  // a bullet's kill is credited after the enemy's death
    results.OnShowKillStreakCounter.Add(this, &Self::OnKillStreakCounter);
    results.OnKillStreakAwarded.Add(this, [this](KillStreakData::Types tier, int, int amount) {
        // The award takes the place of the running count, which goes without waiting for its
        // timer.
        Hide("KillstreakCounter");
        ShowPickUp("KillStreak" + ToString(tier), "+" + TextUtils::FormatMoney(amount));
    });
}

void SniperPlayerPanelScript::DeRegisterCallbacks() {
    // RemoveAll takes off everything this panel has on an event, so OnEnemyKilled, with its two
    // handlers, needs only one call.
    const auto leave = [this](auto&... events) { (events.RemoveAll(this), ...); };
    leave(PhoneService::Get().OnDeviceProfileChange);
    // The battle, the managers, the post and the results may be gone by now, and then there is
    // nothing to leave; so each is tested first.
    if (const auto battle = challengeBattleData.lock()) leave(battle->OnWaveStart, battle->OnTargetHealthUpdate);
    if (const auto snipers = Snipers::Instance()) leave(snipers->OnTeamMemberSwitched, snipers->OnSniperKilled);
    if (const auto enemies = Enemies::Instance()) leave(enemies->OnEnemyKilled);
    if (const Ref<SniperScript> post = watchedSniper) {
        leave(post->OnDamaged, post->OnDied, post->OnHealthRestored, post->OnWeaponSwitch, post->OnWeaponSwitched);
    }
    if (const auto results = watchedResults.lock()) {
        leave(results->OnMoneyChanged, results->OnShowKillStreakCounter, results->OnKillStreakAwarded);
    }
    ForgetWeapon();
}

void SniperPlayerPanelScript::PrepareElements() {
    // Needs a post that has a user, whose data and nickname are read below without a test.
    SetSniperScript(sniperScript, false);
    showPositionTutorial = airConsoleUser->data->tutorialActive;
    SetSprite("PlayerName", GetPlayerBackgroundSprite(sniperLocation));
    SetText("PlayerName/Text", airConsoleUser->nickName);
    Child("VignetHit")->SetLocalScale(kOne * kHitFlashAtRest);  // a pause may have frozen it in mid-flash

    const auto battle = Challenges::GetCurrentDataAs<PaliskChallengeBattleData>();
    if (!battle || !battle->targetDestructibleScript) return;
    const std::string& target = battle->targetDestructibleScript->data.name;
    SetText("Target/Name/Text", ZLocalization::Get(target + "Text"));
    SetSprite("Target/Character/Icon", Interface::GetSprite("Targets/" + target + "Icon"));
}

void SniperPlayerPanelScript::RefreshElements() {
    // An empty post does not count as the player's own, so this draws every post without ending
    // the tutorial or fading.
    UpdatePositions({});
    UpdateWave();
    UpdateCash();
    UpdateKillCounter();
}

void SniperPlayerPanelScript::ShowElements() {
    if (failed) return;
    ShowElementSet(inScope, true);
    // The alert is put out first so that UpdateTargetHealth can start it afresh if the health is
    // still low. Apart from that, the target shows from second 2 to second 7, and HideTarget
    // leaves it up while the alert is on.
    Hide(kTargetAlert);
    UpdateTargetHealth();
    Schedule("ShowTarget", 2, [this] { Show("Target", !failed); });
    Schedule("HideTarget", 7, [this] { HideTarget(); });
}

void SniperPlayerPanelScript::UpdateElements() {
    if (!sniperScript) return;
    // The viewport position is a share of the view: (0.5, 0.25) on a panel of 1000 by 800 units
    // gives (500, 200).
    const Vec2 aim = Vec2(sniperScript->viewportPosition) * UiRect::Of(Object())->size;
    for (const char* sight : {"Crosshair", "Scope"}) UiRect::Of(Child(sight))->SetLocalPosition(aim);
    if (Input::GetKeyUp(Key::C)) Show("Crosshair", !Child("Crosshair")->IsActiveSelf());
    // Spreads the polling over the frames: the panel at location 1 checks in each one, that at
    // location 3 in every third. The location must be at least 1, since a remainder by 0 is
    // undefined.
    if (Time::FrameCount() % sniperLocation == 0) UpdateTeamHealth();
}

void SniperPlayerPanelScript::ShowFail() {
    // The post's death and the mission both ask for it.
    if (!std::exchange(failed, true)) PlayerPanelScript::ShowFail();
}

void SniperPlayerPanelScript::SetSprite(std::string_view path, std::shared_ptr<Sprite> sprite) const {
    Child(path)->GetComponent<Image>()->sprite = std::move(sprite);
}

void SniperPlayerPanelScript::Schedule(std::string_view name, float seconds, std::function<void()> call) {
    // A pending call of the same name is dropped, so a repeat starts the wait anew and the earlier
    // timer cannot cut it short.
    CancelCall(name);
    CallAfter(seconds, std::move(call), name);
}

// The scope

void SniperPlayerPanelScript::ShowElementSet(bool scoped, bool shown) {
    for (const std::string_view element : scoped ? scopeUIElementsList : regularUIElementsList) Show(element, shown);
    const SniperScript::Weapon& weapon = sniperScript->currentWeapon;
    Show("Noise", scoped && shown && weapon && weapon->hasScope && weapon->hasScopeNoise);
    // Hiding, and the view without the scope, need no more than the list. In the scope only the
    // weapon in hand may keep its button: the primary one for an ordinary weapon with a scope, the
    // special one for a special weapon.
    if (!scoped || !shown || !weapon) return;
    Show(kPrimary, weapon->hasScope && !weapon->IsSpecial());
    Hide(kSecondary);
    Show(kSpecial, weapon->IsSpecial());
}

void SniperPlayerPanelScript::SetScope(bool on) {
    // The state is recorded even when the panel is not ready, because ShowElements later picks its
    // set by inScope. Asking for the state it already has does nothing.
    if (std::exchange(inScope, on) == on || !initialized || failed) return;
    // Hiding must come first: the other way round, it would switch off what the two sets share,
    // such as Cash.
    ShowElementSet(!on, false);
    ShowElementSet(on, true);
    if (!on) {
        // The regular list leaves out the special weapon's button, which the scope may have
        // hidden; this brings it back if the post has such a weapon.
        UpdateWeapons();
        Fade("FadeFromBlackScope");
    }
    Audio::PlaySFX(on ? "Weapons/ScopeIn" : "Weapons/ScopeOut");
}

void SniperPlayerPanelScript::SetScopeSprite(std::shared_ptr<Sprite> sprite, float scale, Color noiseColor) {
    if (!initialized) return;
    Child("Scope")->SetLocalScale(kOne * scale);
    SetSprite("Scope", std::move(sprite));
    Child("Noise")->GetComponent<RawImage>()->color = noiseColor;
}

void SniperPlayerPanelScript::ShowNoScope() {
    // While the notice is up, further attempts neither replay it nor lengthen its one second.
    if (!initialized || Child("NoScope")->IsActiveSelf()) return;
    Play("NoScope");
    Audio::PlaySFX("Interface/CannotSelect");
    Schedule("HideNoScope", 1, [this] { Hide("NoScope"); });
}

// The posts and the target

void SniperPlayerPanelScript::ResetTutorial() {
    // PrepareElements reads this flag again, so clearing it in the user's data keeps the hints
    // from returning at the next showing.
    airConsoleUser->data->tutorialActive = false;
    showPositionTutorial = false;
}

void SniperPlayerPanelScript::UpdatePositions(Ref<SniperScript> moved) {
    if (!initialized) return;
    const bool ownPost = moved == sniperScript;
    if (ownPost) ResetTutorial();
    // Must precede the drawing and the colour below, which go by this location: DrawPost takes the
    // post there for the player's own.
    sniperLocation = sniperScript->location;
    for (int location = 1; location <= PaliskData::kLocationCount; ++location) DrawPost(location);
    // Locations count from 1 and colours from 0, so location 3 has colour 2.
    zAirConsole::instance->UpdateColor(airConsoleUser->deviceID, Snipers::GetColor(sniperLocation - 1));
    UpdateHealth();
    // The two run in turn, as in a change of weapon, so that the panel listens to the weapon now
    // in the post's hand and redraws its buttons.
    OnWeaponSwitch();
    OnWeaponSwitched();
    if (ownPost) Fade("FadeFromBlackScope");
}

void SniperPlayerPanelScript::DrawPost(int location) {
    const Snipers::List& posts = Snipers::Ensure().allSnipers;
    // The posts are searched because their order in the list need not follow their locations. The
    // children of Snipers do follow them: location 3 is child 2.
    const auto found = std::ranges::find(posts, location, [](Ref<SniperScript> each) { return each->location; });
    if (found == posts.end()) {
        LogStep(fmt::format("GetSniperScriptOnThisLocation(). No sniper found on this location: {}", location));
        return;
    }
    const SniperScript& post = **found;
    const bool own = location == sniperLocation;
    const std::string entry = "Snipers/" + Child("Snipers")->Child(location - 1)->name;
    Show(entry + "/Name");
    SetSprite(entry + "/Name/Background", GetPlayerBackgroundSprite(own ? location : 0));
    SetText(entry + "/Name/Text",
            own || IsManned(post) ? post.airConsoleUser->nickName : ZLocalization::Get(post.data->name + "NameText"));
    SetSprite(entry + "/Character/Icon", Interface::GetSprite("Characters/" + post.data->name + "Icon"));
    Show(entry + "/Character", own);
    Show(entry + "/HealthBar", own);
    // The player's own post warns on the portrait, the others on the name. The one not in use is
    // put out here, because after a move the health updates no longer touch it.
    Hide(entry + (own ? "/Name/Hit" : "/Character/Hit"));

    const bool hinted = showPositionTutorial && !own && !IsManned(post);
    Show(entry + "/Position", hinted);
    if (hinted && !Game::platform.isMobile) Play(entry + "/Position");
}

void SniperPlayerPanelScript::UpdateHealth() {
    const Ref<SceneObject> entry = Child("Snipers")->Child(sniperLocation - 1);
    const float health = Clamp01(sniperScript->data->healthPercentage);
    // A quarter of the health gives 0.25 * 160 = 40 units. The clamp above keeps the bar within
    // its width.
    UiRect::Of(entry->Require("HealthBar/Fill"))->SetWidth(health * kHealthBarWidth);
    Warn(entry->Require("Character/Hit"), health, healthAlertThreshold);
}

void SniperPlayerPanelScript::OnDamageReceived() {
    UpdateHealth();
    constexpr float kRounding = 1e-4f;
    // Any scale but the final one means that the flash is still running, and it is not started
    // over. At 1.05 the gap of 0.05 is far above the rounding, so only the health bar changes.
    if (std::abs(Child("VignetHit")->LocalScale().x - kHitFlashAtRest) < kRounding) Play("VignetHit");
}

// Polled from UpdateElements, because the panel listens for damage to its own post only. That post
// is passed over here, as UpdateHealth looks after it.
void SniperPlayerPanelScript::UpdateTeamHealth() {
    const Ref<SceneObject> entries = Child("Snipers");
    for (const Ref<SniperScript>& post : Snipers::Ensure().allSnipers) {
        if (post == sniperScript) continue;
        Warn(entries->Child(post->location - 1)->Require("Name/Hit"), post->data->healthPercentage,
             healthAlertThreshold);
    }
}

void SniperPlayerPanelScript::UpdateTargetHealth() {
    const auto battle = challengeBattleData.lock();
    if (!battle || !battle->targetDestructibleScript || failed) return;
    const float health = Clamp01(battle->TargetHealthPercentage());
    Child("Target/HealthBar/Fill")->SetLocalScale({health, 1, 1});

    const bool alerted = Child(kTargetAlert)->IsActiveSelf();
    // The alert does not start in the scope, but one that is on can still end there. Out of the
    // scope, 0.15 raises it, exactly 0.2 changes nothing and 0.25 ends it.
    if (health < kTargetAlertBelow && !alerted && !inScope) {
        Show("Target");
        Play(kTargetAlert);
    } else if (health > kTargetAlertBelow && alerted) {
        // The alert has to go before HideTarget is called, which would otherwise leave the target
        // up.
        Hide(kTargetAlert);
        HideTarget();
    }
}

void SniperPlayerPanelScript::HideTarget() {
    if (!Child(kTargetAlert)->IsActiveSelf()) Hide("Target");
}

// Weapons

void SniperPlayerPanelScript::ForgetWeapon() {
    // The member is emptied at once, so a second call finds nothing to do. It is a weak reference
    // and does not keep a dropped weapon alive.
    const auto weapon = std::exchange(watchedWeapon, {}).lock();
    if (!weapon) return;
    for (Event<>* event : {&weapon->OnWeaponFire, &weapon->OnWeaponReload, &weapon->OnWeaponReloaded}) {
        event->RemoveAll(this);
    }
}

void SniperPlayerPanelScript::OnWeaponSwitch() {
    ForgetWeapon();
    Audio::PlaySFX("Weapons/WeaponGrab");
}

void SniperPlayerPanelScript::OnWeaponSwitched() {
    // OnWeaponSwitch may have done this already; repeating it keeps a lone call from adding the
    // handlers a second time.
    ForgetWeapon();
    const SniperScript::Weapon& weapon = sniperScript->currentWeapon;
    if (!weapon) return;
    watchedWeapon = weapon;
    Listen(weapon->OnWeaponFire, &SniperPlayerPanelScript::UpdateAmmo);
    Listen(weapon->OnWeaponReload, &SniperPlayerPanelScript::ShowReloading);
    Listen(weapon->OnWeaponReloaded, &SniperPlayerPanelScript::HideReloading);
    Show("Reloading", weapon->state == PaliskWeaponData::States::Reload);  // not that of a post left behind
    UpdateWeapons();
}

void SniperPlayerPanelScript::UpdateWeapons() {
    const std::vector<SniperScript::Weapon>& weapons = sniperScript->weapons;
    const SniperScript::Weapon& inHand = sniperScript->currentWeapon;
    if (!inHand) return;
    // While a special weapon is held, the two ordinary buttons keep their last icons.
    if (!inHand->IsSpecial()) {
        SetSprite(kPrimary + std::string("/Icon"), IconOf(*inHand));
        // The one of the ordinary pair that is not in hand goes on the second button: slot 1 when
        // slot 0 is held, otherwise slot 0. If the post had only one weapon, at would throw.
        SetSprite(kSecondary + std::string("/Icon"), IconOf(*weapons.at(inHand == weapons.front() ? 1 : 0)));
        UpdateAmmo();
    }

    const Ref<SceneObject> special = Child(kSpecial);
    special->SetActive(weapons.size() > kSpecialSlot);
    if (weapons.size() <= kSpecialSlot) return;
    const bool held = weapons[kSpecialSlot] == inHand;
    // In hand, the special button is full size on mid grey; otherwise it is three quarters of that
    // on black.
    const float grey = held ? 0.5f : 0;
    SetSprite(kSpecial + std::string("/Icon"), IconOf(*weapons[kSpecialSlot]));
    special->SetLocalScale(kOne * (held ? 1 : 0.75f));
    special->Require("Background")->GetComponent<Image>()->color = {grey, grey, grey, 0.4f};
}

void SniperPlayerPanelScript::UpdateAmmo() {
    const PaliskWeaponData& weapon = *sniperScript->currentWeapon;
    SetText(kPrimary + std::string("/Ammo/Amount"), std::to_string(weapon.clipAmmo));
    SetText(kPrimary + std::string("/Ammo/ClipSize"), fmt::format("/ {}", weapon.sourceClipAmmo));
}

void SniperPlayerPanelScript::ShowReloading() {
    Play("Reloading");
    Audio::PlaySFX("Weapons/ReloadBegin");
}

void SniperPlayerPanelScript::HideReloading() {
    Audio::PlaySFX("Weapons/ReloadEnd");
    UpdateAmmo();
    Hide("Reloading");
}

// Counters and notices

void SniperPlayerPanelScript::SetCounter(const std::string& counter, std::string text) {
    const Ref<Label> label = Child(counter + "/Background/Text")->GetComponent<Label>();
    // An unchanged text stops here, so the kill counter, which is refreshed at each change of
    // money too, does not animate when only the cash has moved.
    if (label->text == text) return;
    label->text = std::move(text);
    // Play would bring a hidden counter into view, so one that the scope has put away only takes
    // its new text.
    if (Child(counter)->IsActiveSelf()) Play(counter);
}

void SniperPlayerPanelScript::UpdateWave() {
    const auto battle = challengeBattleData.lock();
    if (!battle) return;
    // The index counts from 0, so index 0 of 5 waves reads 1 / 5. The enemy count belongs to the
    // wave and is redrawn with it.
    SetCounter("Wave", fmt::format("{} {} / {}", ZLocalization::Get("WaveText"), battle->waveData.index + 1,
                                   battle->waves.size()));
    UpdateEnemyCounter();
}

void SniperPlayerPanelScript::UpdateEnemyCounter() {
    if (const auto battle = challengeBattleData.lock()) {
        SetCounter("EnemyCounter", fmt::format("x{}", battle->waveData.enemiesLeft));
    }
}

void SniperPlayerPanelScript::UpdateCash() {
    if (const auto results = watchedResults.lock()) SetCounter("Cash", TextUtils::FormatMoney(results->subTotal));
}

void SniperPlayerPanelScript::UpdateKillCounter() {
    if (const auto results = watchedResults.lock()) SetCounter("KillCounter", fmt::format("x{}", results->kills));
}

void SniperPlayerPanelScript::OnKillStreakCounter(int kills) {
    if (!initialized) return;
    SetText("KillstreakCounter/Text", fmt::format("x{}", kills));
    Play("KillstreakCounter");
    Audio::PlaySFX("Interface/GenericUnlocked");
    // Each new count starts the 3.5 seconds again, so the counter stays up through a streak unless
    // an award hides it sooner.
    Schedule("HideKillstreakCounter", 3.5f, [this] { Hide("KillstreakCounter"); });
}

void SniperPlayerPanelScript::ShowMessage(const std::string& name) {
    // The name picks both the text and the style: TeamMemberDead is looked up as
    // MessageTeamMemberDeadText.
    if (initialized) ShowNotice(Child("Message"), name, ZLocalization::Get("Message" + name + "Text"), kMessageStyles);
}

void SniperPlayerPanelScript::ShowPickUp(const std::string& name, const std::string& extra) {
    if (!initialized) return;
    const std::string text = ZLocalization::Get("PickUp" + name + "Text");
    // The extra, such as an amount of money, follows the text after a space; without one, no space
    // is left at the end.
    ShowNotice(Child("PickUp"), name, extra.empty() ? text : fmt::format("{} {}", text, extra), kPickUpStyles);
}

}  // namespace palisk
