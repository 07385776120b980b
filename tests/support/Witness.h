// What one phone is told, and which of some sounds the big screen plays, in the order it happens.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "camera_audio/audio/Audio.h"
#include "phones/ScriptedPhone.h"

namespace palisk::test {

/// Logs the name of each direct message (with its value for the views it adds or removes), "view " and the view at
/// each write of the views (with one phone, its own), "shared " and the text at each write of the message that all
/// phones share, and "sound " and a clip.
class Witness {
public:
    Witness(ScriptedPhone& phone, std::vector<std::string> clips);
    ~Witness();
    Witness(const Witness&) = delete;

    /// What happened since the last call.
    std::vector<std::string> Log();

private:
    void Take(const Json& packet);
    void Listen();

    ScriptedPhone& phone;
    std::vector<std::string> clips;
    std::map<std::string, Audio::Sources> heard;
    std::vector<std::string> log;
};

}  // namespace palisk::test
