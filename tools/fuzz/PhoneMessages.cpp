// Each line of an input is an act. Its first character says which; the rest is a packet, where one is sent.
#include "controller/players/zAirConsoleInput.h"
#include "engine/core/Text.h"
#include "fuzz/FuzzTarget.h"
#include "playtest/Playtest.h"
#include "service/PhoneService.h"
#include "service/transport/Connection.h"

namespace palisk {
namespace {

// Only Master, Second and Stranger lines send their remaining text; the other acts ignore it. An
// empty line or an unknown first character does nothing.
enum Act : char { Master = 'm', Second = 's', Stranger = 'x', RightCode = 'c', Reload = 'r', Grant = 'y', Wait = '.' };
constexpr int kMostFrames = 4;  // for one input

// Ends with a newline, so that the results can be strung together into one input of several acts.
std::string Input(Act who, std::string_view entry, const Json& data) {
    return char(who) + Packet("input", {{"message", Json::Object({{"input", entry}, {"data", data}})}}) + "\n";
}

// The order in which phones are added matters: Feed finds the master, second and stranger phones
// at indexes 0, 1 and 2.
std::vector<std::string> Prepare(Playtest& game) {
    PhoneService::Get().grace = 0.05f;
    game.AddPhone("Ann");
    game.AddPhone("Bo");
    game.RunFor(5);
    // Made but not joined, since Feed dials this one afresh for each input.
    game.phones.emplace_back("Stranger");

    std::vector<std::string> seeds = {
        "x" + Packet("hello", {{"code", "ABCD"}, {"token", "0f"}}) + "\nx" + Packet("ping", {{"sent", 1.5}}),
        "c\nx" + Packet("register", {{"nickname", " Zoë "}}) + "\n.\n" + Input(Stranger, "submit-up", "1"),
        "c\nx" + Packet("claim", {{"player", 2}}) + "\n.\ny\n.\nx" + Packet("withdraw"),
        Input(Second, "fire", {}) + "r"};
    for (const char* state : {"start", "move", "end"}) {
        seeds.push_back(
            Input(Master, "Unknown", Json::Object({{"state", state}, {"x", 0.4}, {"y", 0.7}, {"serverTime", 812}})));
    }
    for (const std::string_view entry : zAirConsoleInput::inputEntries)
        seeds.push_back(Input(Master, entry, "2") + Input(Master, fmt::format("{}-up", entry), "2"));

    std::vector<std::string> choices = {"normal", "ready", "resume", "quit", "retry", "continue", "1"};
    for (const char* list : {"updateOperators", "updateWeapons"}) {
        // Read from what phone 0 has already received, so this must come after the frames run
        // above.
        const Json shop = game.phones[0].LatestJson(list);
        for (const Json& item : shop["data"].Items()) choices.push_back(item["name"].AsText());
    }
    for (const std::string& choice : choices)
        seeds.push_back(Input(Master, "submit-up", choice) + Input(Second, "submit-up", choice));
    return seeds;
}

void Feed(Playtest& game, std::string_view input) {
    ScriptedPhone& stranger = game.phones[2];
    // Dialing drops the previous connection, so the stranger starts each input on a new one that
    // has not said hello.
    stranger.Dial();
    int frames = 1;
    for (const std::string& line : Split(input, '\n')) {
        switch (line.empty() ? 0 : line[0]) {
            case Master: game.phones[0].SendText(line.substr(1)); break;
            case Second: game.phones[1].SendText(line.substr(1)); break;
            case Stranger: stranger.SendText(line.substr(1)); break;
            case RightCode:
                // This replaces the stranger's connection, so later Stranger lines go out on the
                // one that gave the right code.
                stranger.Dial("another address");
                stranger.SendText(Packet("hello", {{"code", PhoneService::Get().RoomCode()}}));
                break;
            case Reload: game.phones[1].Join(); break;
            case Grant: PhoneService::Get().AnswerClaim(true); break;
            case Wait:
                // The count starts at 1 for the step after the loop: the first three Wait lines
                // each run a frame, a fourth does not, and the total stays at 4.
                if (frames++ < kMostFrames) game.Step();
        }
    }
    game.Step();
    for (ScriptedPhone& phone : game.phones) {
        // An input may have cost a phone its connection, and the next input should find both
        // players present again.
        if (!phone.IsOnline() && &phone != &stranger) phone.Join();
        // The phones live through the whole run, so their messages and views would otherwise grow
        // with each input.
        phone.ForgetHistory();
    }
}

}  // namespace

REGISTER_FUZZ_TARGET("phone-sniper", "sniper", Prepare, Feed);
REGISTER_FUZZ_TARGET("phone-kart", "kart", Prepare, Feed);

}  // namespace palisk
