/*
 * Takes reflected records, object trees and scenes from JSON to live objects and checks what is
 * kept, shared, copied or refused. LampData is a plain record and LampScript a component that
 * holds one, together with a reference to another component and an asset. The macros list the
 * fields that reading, writing and copying work on.
 */
#include "engine/assets/Files.h"
#include "engine/assets/ObjectTree.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Scenes.h"
#include "harness/Harness.h"

namespace palisk {

struct LampData {
    // The gap in the values shows that the number is written, 4, and not the position in the list,
    // while the name is accepted in reading.
    enum class Modes { Off, Slow = 4 };
    std::string name = "Lamp";
    Modes mode = Modes::Off;
    // Appears in the JSON as "new", without its prefix.
    bool isNew = false;
    // Starts with an element so that the test can tell replacing the list from adding to it.
    std::vector<float> delays{1};
    std::shared_ptr<Color> tint;
    // Left out of REFLECT, so it is not written, and a deep copy has its default 0 instead of the
    // 7 set in the test.
    int scratch = 0;
};
REFLECT_ENUM(LampData::Modes, Off, Slow);
REFLECT(LampData, name, mode, isNew, delays, tint);

struct LampScript : Component {
    LampData data;
    Ref<LampScript> partner;
    std::shared_ptr<TextAsset> label;
};
REGISTER_CLASS(LampScript, Component, data, partner, label);

namespace test {
namespace {

TEST(Records, RoundTripThroughJsonAndCopyDeeply) {
    LampData lamp;
    lamp.scratch = 7;
    // The name is missing and keeps its default, and the unknown key "other" is passed over. The
    // colour comes in as hex text and goes out as four numbers, with alpha 1 filled in.
    FromJson(ParseJson(R"({"mode": "Slow", "new": true, "delays": [0.1, 2], "tint": "#FF0000", "other": 1})"), lamp);
    EXPECT_EQ(ToJson(lamp).Dump(),
              R"({"name":"Lamp","mode":4,"new":true,"delays":[0.1,2.0],"tint":{"r":1.0,"g":0.0,"b":0.0,"a":1.0}})");
    const LampData copy = DeepCopy(lamp);
    EXPECT_EQ(ToJson(copy), ToJson(lamp));
    EXPECT_NE(copy.tint, lamp.tint);
    EXPECT_EQ(copy.scratch, 0);
}

TEST(Records, RefuseTextThatDoesNotFit) {
    // Nesting this deep has to be refused by the parser rather than exhaust the stack.
    const std::string tooDeep = std::string(100000, '[') + std::string(100000, ']');
    // In turn: empty, unclosed, a list for a record, an unknown enum name, a number for a list,
    // and a byte that is not valid UTF-8.
    for (const char* text : {"", "{", "[]", R"({"mode": "Fast"})", R"({"delays": 3})", "{\"name\": \"\xFF\"}"}) {
        LampData lamp;
        EXPECT_FALSE(FromJsonText(text, lamp)) << text;
    }
    EXPECT_FALSE(Json::Parse(tooDeep));
}

TEST(ObjectTrees, ClonesRemapInnerReferencesAndShareAssets) {
    Files::WriteSafely(ScratchFolder() / "Texts/Label.txt", "hello");
    // The tree asks for TextsMobile/Label while the file is Texts/Label.txt, and the lookup still
    // has to find it.
    Resources::Mount({ScratchFolder()});
    const auto original = ObjectTree::BuildTemplate(ParseJson(R"({"name": "Pair", "layer": 9, "components": [
        {"LampScript": {"partner": "Twin", "label": "TextsMobile/Label", "enabled": false}}],
        "children": [{"name": "Twin", "components": ["LampScript"]}]})"));
    // A template stays out of the scene, even for a search of everything, until it is cloned.
    EXPECT_FALSE(SceneObject::FindInScene("Pair", Search::All));

    const auto lamp = original->Clone()->GetComponent<LampScript>();
    // The reference must lead to the clone's own Twin and not to the template's, while the label
    // stays the same shared asset.
    EXPECT_EQ(lamp->partner, SceneObject::FindInScene("Pair/Twin")->GetComponent<LampScript>());
    EXPECT_EQ(lamp->label, original->GetComponent<LampScript>()->label);
    EXPECT_EQ(lamp->label->text, "hello");
    // Twin names no layer and takes its parent's.
    EXPECT_EQ(lamp->partner->Object()->Layer(), 9);
    EXPECT_FALSE(lamp->IsEnabled());
    original->DestroyNow();
}

TEST(ObjectTrees, StrictReadingRejectsWhatIsUnknown) {
    // In turn: an unknown key, layer, component, field of a nested record, and object referred to.
    // Without strict, FromJson passes over an unknown key.
    for (const char* node : {R"({"colour": 1})", R"({"layer": "Nowhere"})", R"({"components": ["NoScript"]})",
                             R"({"components": [{"LampScript": {"data": {"size": 1}}}]})",
                             R"({"components": [{"LampScript": {"partner": "Nobody"}}]})"}) {
        EXPECT_THROW(ObjectTree::BuildTemplate(ParseJson(node), {.strict = true}), DataError) << node;
    }
}

TEST(Scenes, ALoadReplacesAllButTheKeptObjects) {
    Scenes::Offer("Next", ParseJson(R"({"children": [{"name": "Fresh"}]})"));
    const auto old = SceneObject::Create("Old"), kept = SceneObject::Create("Kept");
    // Not marked itself; it survives as the child of a kept object.
    const auto adopted = SceneObject::Create("Adopted", kept);
    kept->KeepAcrossScenes();
    const auto load = Scenes::Load("Next");
    // The load finishes in later frames, so the test runs them until it is done, for at most a
    // second.
    ASSERT_TRUE(RunUntil([&] { return load->done; }, 1));
    EXPECT_FALSE(old);
    EXPECT_TRUE(adopted && SceneObject::FindInScene("Fresh"));
    EXPECT_FALSE(Scenes::Load("Nowhere"));
}

}  // namespace
}  // namespace test
}  // namespace palisk
