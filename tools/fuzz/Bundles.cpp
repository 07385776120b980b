// An input is a bundle, or else the scene from inside one: few changes would get past the archive's checksums.
#include "engine/assets/Files.h"
#include "engine/assets/ObjectTree.h"
#include "engine/assets/SceneBundle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "fuzz/FuzzTarget.h"
#include "playtest/Playtest.h"

namespace palisk {
namespace {

constexpr std::size_t kLongestSeed = 8000;  // bytes; longer ones slow the fuzzer down

void AddPieces(const Json& node, std::vector<std::string>& seeds) {
    if (std::string text = node.Dump(); text.size() <= kLongestSeed) return seeds.push_back(std::move(text));
    for (const Json& child : node["children"].Items()) AddPieces(child, seeds);
}

std::vector<std::string> Prepare(Playtest& game) {
    Log::OnMissing.RemoveAll(&game);  // a damaged scene may well name what is not there
    std::vector<std::string> seeds;
    for (const char* name : {"start", "menu", "mission1"}) {
        const std::string zip = Files::Read(Files::StreamingAssets() / "AssetBundles" / name).value();
        if (zip.size() <= kLongestSeed) seeds.push_back(zip);
        const auto bundle = SceneBundle::FromZip(name, zip);
        AddPieces(Json::Parse(bundle->Read(bundle->ScenePaths().front())).value(), seeds);
    }
    return seeds;
}

void Build(std::string_view scene) try {
    if (const auto tree = Json::Parse(scene)) ObjectTree::BuildTemplate(*tree)->DestroyNow();
} catch (const DataError&) {
}

void Feed(Playtest&, std::string_view input) {
    if (const auto bundle = SceneBundle::FromZip("fuzz", input)) {
        for (const std::string& path : bundle->ScenePaths()) Build(bundle->Read(path));
    } else {
        Build(input);
    }
    World::Sweep();
}

}  // namespace

REGISTER_FUZZ_TARGET("bundles", "sniper", Prepare, Feed);

}  // namespace palisk
