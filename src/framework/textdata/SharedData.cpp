/*
 * Loads the tuning texts into static dictionaries, which are filled once. Read finds a text asset
 * and has TextLoader parse it; Initialize stores the results.
 */
#include "framework/textdata/SharedData.h"

#include "engine/assets/Resources.h"
#include "framework/debug/Debug.h"
#include "framework/textdata/TextLoader.h"

namespace palisk {
namespace {

Dictionary Read(std::string_view name) {
    Dictionary dictionary;
    if (const auto resource = Resources::Find<TextAsset>(fmt::format("Data/Dravo/{}", name))) {
        TextLoader::LoadText(resource->text, dictionary);
    } else {
        Debug::Log("[SharedData] Initialize(). Failed to load or get {}.txt.", name);
    }
    return dictionary;
}

}  // namespace

REGISTER_STATIC(SharedData, Initialize);

void SharedData::Initialize() {
    Debug::Log("[SharedData] Initialize().");
    if (initialized) return;
    shared = Read("SharedData");
    const Dictionary challengeText = Read("ChallengeData");
    // The set is stepped into by name, which would throw on the empty dictionary of a missing
    // text.
    challenges = challengeText.empty() ? Dictionary() : challengeText["ChallengeData"].D();
    vehicles = Read("VehicleData");
    // Set last: a format error leaves it false, so a later call reads again.
    initialized = true;
}

}  // namespace palisk
