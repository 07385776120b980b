/*
 * Plays a phone against the PhoneService of the same process, over a LocalSocket. Presses, touches
 * and choices become "input" packets that pass through SendInput and SendText, while answers come
 * back through Receive, which updates the state that the getters read. Dial only opens a
 * connection; Join also says hello. The welcome packet brings the device number under which the
 * phone finds its own part of the screen state.
 */
#include "phones/ScriptedPhone.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "service/PhoneService.h"
#include "service/players/PlayerStore.h"
#include "service/players/Secrets.h"
#include "service/transport/LocalSocket.h"

namespace palisk {

namespace {

std::string NewAddress() {
    static int made = 0;
    return fmt::format("local {}", ++made);
}

}  // namespace

ScriptedPhone::ScriptedPhone(std::string name) : nickname(std::move(name)), address(NewAddress()) {}

ScriptedPhone::~ScriptedPhone() = default;

// The token decides who joins: without one the phone also registers its nickname, and with one,
// from an earlier welcome or SeedProgress, the hello alone has to do.
void ScriptedPhone::Join() {
    Dial();
    SendText(Packet("hello", {{"code", PhoneService::Get().RoomCode()}, {"token", token}}));
    if (token.empty()) SendText(Packet("register", {{"nickname", nickname}}));
}

// The leave packet must go out before the socket is destroyed. LoseSignal alone ends the
// connection without a goodbye.
void ScriptedPhone::Drop() {
    if (socket) SendText(Packet("leave"));
    LoseSignal();
}

// The token survives, so a later Join can present it again.
void ScriptedPhone::LoseSignal() {
    socket.reset();
    held.clear();
    device = 0;
    master = false;
}

// Must come before Join, whose hello then carries the token stored here. The progress is kept as
// text inside "data", not as nested JSON.
void ScriptedPhone::SeedProgress(const std::string& progressJson) {
    PlayerStore& store = PhoneService::Get().Store();
    token = Secrets::NewToken();
    store.SetData(store.Add(nickname, token).player.uid, "user_data", Json::Object({{"data", progressJson}}));
}

void ScriptedPhone::Press(std::string_view entry) {
    held.emplace_back(entry);
    SendInput(Json::Object({{"input", entry}}));
}

// Removes every copy of the entry, as repeated calls of Press add it more than once.
void ScriptedPhone::Release(std::string_view entry) {
    std::erase(held, entry);
    SendInput(Json::Object({{"input", std::string(entry) + "-up"}}));
}

// Sends only on a change, so it can be called every frame: two calls with `down` true give one
// press.
void ScriptedPhone::Hold(std::string_view entry, bool down) {
    const bool isDown = std::ranges::find(held, entry) != held.end();
    if (down && !isDown) Press(entry);
    if (!down && isDown) Release(entry);
}

void ScriptedPhone::Tap(std::string_view entry) {
    Press(entry);
    Release(entry);
}

// Both halves carry the data, and `held` is left alone.
void ScriptedPhone::Choose(std::string_view entry, std::string_view data) {
    SendInput(Json::Object({{"input", entry}, {"data", data}}));
    SendInput(Json::Object({{"input", std::string(entry) + "-up"}, {"data", data}}));
}

void ScriptedPhone::TouchStart(Vec2 point) {
    finger = point;
    SendTouch("start");
}

void ScriptedPhone::TouchMove(Vec2 point) {
    finger = point;
    SendTouch("move");
}

void ScriptedPhone::TouchEnd() { SendTouch("end"); }

// Only the sent values are clamped: a finger at (1.2, -0.1) goes out as x 1, y 0.
void ScriptedPhone::SendTouch(std::string_view state) {
    const Json touch = Json::Object({{"state", state},
                                     {"x", Clamp01(finger.x)},
                                     {"y", Clamp01(finger.y)},
                                     {"serverTime", PhoneService::Get().ServerTime()}});
    SendInput(Json::Object({{"input", "Unknown"}, {"data", touch}}));
}

// Shared state is keyed by device number as text, so device 3 reads its view under "views", "3".
// The number is 0 until a welcome arrives.
const Json& ScriptedPhone::Own(std::string_view stateKey) const {
    return screenState[stateKey][std::to_string(device)];
}

std::string ScriptedPhone::View() const { return Own("views")["view"].AsText(); }

std::string ScriptedPhone::Color() const { return Own("colors").AsText(); }

std::vector<bool> ScriptedPhone::TakenPositions() const {
    std::vector<bool> taken;
    for (const Json& position : Own("positions").Items()) taken.push_back(position.AsBool());
    return taken;
}

std::string ScriptedPhone::SharedMessage() const { return screenState["messages"]["text"].AsText(); }

// Searches from the newest message backwards.
std::optional<std::string> ScriptedPhone::Latest(std::string_view name) const {
    const auto found = std::ranges::find(messages.rbegin(), messages.rend(), name, &DirectMessage::name);
    return found != messages.rend() ? std::optional(found->value) : std::nullopt;
}

// A missing message and one that is not valid JSON both give a default Json.
Json ScriptedPhone::LatestJson(std::string_view name) const {
    return Json::Parse(Latest(name).value_or("")).value_or(Json());
}

// Later values overwrite earlier ones, so Latest answers as before: shop=1, ammo=5, shop=2 becomes
// ammo=5, shop=2. The order of arrival is lost.
void ScriptedPhone::ForgetHistory() {
    std::map<std::string, std::string> latest;
    for (DirectMessage& message : messages) latest[message.name] = std::move(message.value);
    messages.clear();
    for (auto& [name, value] : latest) messages.push_back({name, std::move(value)});
    views.clear();
}

// `from` replaces the phone's own address for this connection only. The receiver captures `this`,
// so the phone must not move in memory while connected.
void ScriptedPhone::Dial(std::string from) {
    Drop();
    const auto receiver = [this](const std::string& text) { Receive(Json::Parse(text).value()); };
    socket = std::make_unique<LocalSocket>(PhoneService::Get().GetInbox(), receiver,
                                           from.empty() ? address : std::move(from));
}

// Without a socket the text is silently dropped.
void ScriptedPhone::SendText(std::string text) {
    if (socket) socket->Send(std::move(text));
}

void ScriptedPhone::SendInput(Json message) { SendText(Packet("input", {{"message", std::move(message)}})); }

bool ScriptedPhone::IsOnline() const { return socket && socket->IsOpen(); }

void ScriptedPhone::Receive(const Json& packet) {
    const std::string& type = packet["type"].AsText();
    const std::string viewBefore = View();
    // Keeps just the latest packet of each type.
    packets.Set(type, packet);
    if (type == "welcome") {
        device = int(packet["device"].AsInt());
        // Clears what the previous connection showed; "state" and "set" packets fill it again.
        screenState = Json::Object();
        // A welcome without a token must not wipe the one already held.
        if (!packet["token"].AsText().empty()) token = packet["token"].AsText();
    } else if (type == "seat") {
        number = int(packet["number"].AsInt());
        master = packet["master"].AsBool();
    } else if (type == "state") {
        screenState = packet["state"];
    } else if (type == "set") {
        screenState.Set(packet["key"].AsText(), packet["value"]);
    } else if (type == "message") {
        messages.push_back({packet["message"]["message"].AsText(), packet["message"]["value"].AsText()});
    }
    // Compared after the packet is applied, because "welcome", "state" and "set" can each change
    // the view. Only changes are recorded.
    if (View() != viewBefore) views.push_back(View());
    // Called last, so the callback sees the phone already updated.
    if (onPacket) onPacket(packet);
}

}  // namespace palisk
