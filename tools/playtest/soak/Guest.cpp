/*
 * Plays one party guest through a phone. Behave, called every frame, hands the pad to the pilot
 * during play and otherwise answers the menu on view after random pauses. Misbehave is called
 * separately and leaves, joins again, or sends input whether or not it suits the view. The pause
 * between answers and the time spent away share one timer, which Behave counts down, so a guest
 * who left comes back unaided only while Behave keeps being called.
 */
#include "playtest/soak/Guest.h"

#include "controller/players/zAirConsoleInput.h"
#include "phones/ScriptedPhone.h"
#include "service/PhoneService.h"

namespace palisk {
namespace {

// Behave takes this off its timer at each call, so the waits count frames rather than real time.
constexpr float kFrame = 1.0f / 60;
constexpr const char* kPositions[] = {"1", "2", "3", "4"};
constexpr const char* kWords[] = {"normal", "ready", "resume", "quit", "retry",       "continue", "1",    "2",
                                  "3",      "4",     "0",      "5",    "99999999999", "-1",       "None", "",
                                  "{",      "{}",    "%s{0}",  "Ü💥",   "../Start",    "Mission1", "Tank"};
// Sent as raw text: empty, cut short, with fields missing or of the wrong type, or with numbers
// too large for a float.
constexpr const char* kWrongPackets[] = {
    "",
    "[",
    R"({"type":"input"})",
    R"({"type":"input","message":{"input":7,"data":[1]}})",
    R"({"type":"input","message":{"input":"-up"}})",
    R"({"type":"input","message":{"input":"submit-up","input2":"cancel-up","input3":"pause-up"}})",
    R"({"type":"input","message":{"input":"left-up","input2":"right-up","input3":"submit-up"}})",
    R"({"type":"input","message":{"input":"Unknown","data":{"state":"move","x":1e300,"y":-1e300}}})",
    R"({"type":"input","message":{"input":"Unknown","data":{"state":"end","serverTime":-9e18}}})",
    R"({"type":"input","message":{"input":"fire","data":{"state":"start","x":"left"}}})",
    R"({"type":"register","nickname":"Twice"})"};

}  // namespace

void Guest::Behave() {
    untilNextAct -= kFrame;
    // Comes before the seat check, so that a guest without a seat can still return.
    if (away && untilNextAct <= 0) Return();
    if (!phone.IsSeated()) return;

    const std::string view = phone.View();
    // An idle guest falls through to AnswerView, which has no answer for these two views, so the
    // pad is left alone.
    if (!idle && (view == "GameDrag" || view == "GameAlternative")) return pilot();
    if (untilNextAct > 0) return;
    untilNextAct = random.Range(0.1f, 0.8f);
    AnswerView(view);
    phone.ForgetHistory();
}

void Guest::AnswerView(const std::string& view) {
    if (view == "Menu") phone.Choose("submit", "normal");
    // Picks evenly among five entries: three in five move right, one in five submits.
    if (view == "Missions" || view == "Cups") phone.Tap(Pick(std::array{"left", "right", "right", "right", "submit"}));
    if (view == "Positions") phone.Choose("submit", Pick(kPositions));
    if (view == "Operators" || view == "Cars") ChooseFrom("updateOperators");
    if (view == "PrimaryWeapons" || view == "SecondaryWeapons") ChooseFrom("updateWeapons");
    if (view == "Characters") phone.Choose("submit", "ready");
    if (view == "SwitchMember") Chance(0.5f) ? phone.Choose("switchposition", Pick(kPositions)) : phone.Tap("cancel");
    if (view == "Pause") phone.Choose("submit", "resume");
    if (view == "ResultsFinished" || view == "ResultsFailed")
        phone.Choose("submit", Chance(0.2f) ? "retry" : "continue");
    if (view == "ResultsCup") phone.Tap("submit");
    if (view == "Loader" || view == "GameLoader") phone.Tap("shake");
}

/// Choosing the same again answers the dialog that the first choice may have opened.
void Guest::ChooseFrom(std::string_view list) {
    const std::vector<std::string> names = Listed(list, true);
    if (names.empty()) return;
    // Four times in ten the last name is sent again.
    if (Chance(0.6f)) lastChoice = Pick(names);
    phone.Choose("submit", lastChoice);
}

// Reads names from the latest message of that kind. In reach means already bought, or unlocked and
// costing no more than the funds: with 500 to spend, an item at 500 passes and one at 501 does
// not.
std::vector<std::string> Guest::Listed(std::string_view list, bool onlyInReach) const {
    const Json shop = phone.LatestJson(list);
    std::vector<std::string> names;
    for (const Json& item : shop["data"].Items()) {
        const bool forSale = item["unlocked"].AsBool() && item["cost"].AsInt() <= shop["funds"].AsInt();
        if (!onlyInReach || forSale || item["bought"].AsBool()) names.push_back(item["name"].AsText());
    }
    return names;
}

void Guest::Misbehave() {
    if (away) return;
    // The nine numbered acts each come up once in twenty; the other eleven values send a wrong
    // entry. Case 0 may end the absence within PhoneService::kGrace, while case 1 stays away for
    // at least that long.
    switch (random.Range(0, 20)) {
        case 0: return Leave(random.Range(0.0f, PhoneService::kGrace + 1));
        case 1: return Leave(random.Range(PhoneService::kGrace, 90.0f));
        case 2: return phone.Join();  // the page is reloaded
        case 3: return phone.Tap("pause");
        case 4: return phone.Tap("cancel");
        case 5: return phone.Tap("switch");
        case 6: return phone.TouchStart({random.Value(), random.Value()});
        case 7: return phone.TouchEnd();
        case 8: return phone.SendText(Pick(kWrongPackets));
        default: return SendWrongEntry();
    }
}

void Guest::SendWrongEntry() {
    const std::string_view entry = Chance(0.4f) ? "submit" : Pick(zAirConsoleInput::inputEntries);
    const std::vector<std::string> names = Listed(Chance(0.5f) ? "updateOperators" : "updateWeapons", false);
    // Values 3 and 4 both reach the default, so two in five send a word from kWords.
    switch (random.Range(0, 5)) {
        case 0: return phone.Hold(entry, true);
        case 1: return phone.Release(entry);
        case 2: return phone.Choose(entry, names.empty() ? "" : Pick(names));
        default: return phone.Choose(entry, Pick(kWords));
    }
}

// For a guest who is already away this starts the wait anew with the given seconds.
void Guest::Leave(float seconds) {
    // One who leaves before the welcome has no token to come back with.
    if (phone.token.empty()) return;
    phone.Drop();
    away = true;
    untilNextAct = seconds;
}

void Guest::Return() {
    away = false;
    untilNextAct = 0;
    phone.Join();
}

}  // namespace palisk
