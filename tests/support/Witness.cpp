/*
 * Records in one list what a phone receives and which of the given clips start. Packets arrive
 * through the phone's callback, while sounds are found by comparing the present sources with those
 * already heard.
 */
#include "support/Witness.h"

namespace palisk::test {

Witness::Witness(ScriptedPhone& phone, std::vector<std::string> clips) : phone(phone), clips(std::move(clips)) {
    // The parameter has been moved from, so the member is read. Sources that exist already count
    // as heard.
    for (const std::string& clip : this->clips) heard[clip] = Audio::FindAudioSource(clip);
    phone.onPacket = [this](const Json& packet) { Take(packet); };
}

// The callback holds this object's address and must not outlive it.
Witness::~Witness() { phone.onPacket = nullptr; }

std::vector<std::string> Witness::Log() {
    // Picks up sounds that started after the last packet.
    Listen();
    return std::exchange(log, {});
}

void Witness::Take(const Json& packet) {
    // Listening first puts sounds that began before this packet ahead of it.
    Listen();
    const std::string& type = packet["type"].AsText();
    if (type == "message") {
        const std::string& name = packet["message"]["message"].AsText();
        log.push_back(name.ends_with("View") ? name + " " + packet["message"]["value"].AsText() : name);
    }
    if (type != "set") return;
    if (packet["key"].AsText() == "views") log.push_back("view " + phone.View());
    if (packet["key"].AsText() == "messages") log.push_back("shared " + phone.SharedMessage());
}

void Witness::Listen() {
    for (const std::string& clip : clips) {
        for (const Ref<SoundSource>& source : Audio::FindAudioSource(clip)) {
            if (!std::ranges::count(heard[clip], source)) {
                heard[clip].push_back(source);
                log.push_back("sound " + clip);
            }
        }
    }
}

}  // namespace palisk::test
